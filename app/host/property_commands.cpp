/*
 * Lets driver commands read and change the properties of live objects: each command looks up its
 * object by path, hands it to the reflection layer and reports a failure as a CommandError.
 */
#include "app/host/property_commands.h"

#include "app/host/game_host.h"
#include "framework/editor/object_properties.h"
#include "game/editor/gameplay_types.h"

namespace app {

void InstallInspectCommands(GameHost& host) {
  // The types are registered before either command can run.
  Tamarow::Quennel2_Velloran::RegisterGameplayTypes();
  host.SetCommand("inspect", [&host](const std::vector<std::string>& a) -> nlohmann::json {
    if (a.size() != 1) throw CommandError{"usage: inspect PATH"};
    // Inactive objects are found as well, so a hidden one can be inspected, or switched on through
    // `set`.
    qe::GameObject* o = host.engine().FindIncludingInactive(a[0]);
    if (!o) throw CommandError{"no object at '" + a[0] + "'"};
    return LumoraEngine::Utils::InspectObject(*o);
  });
  host.SetCommand("set", [&host](const std::vector<std::string>& a) -> nlohmann::json {
    if (a.size() != 4) throw CommandError{"usage: set PATH COMPONENT PROPERTY VALUE"};
    qe::GameObject* o = host.engine().FindIncludingInactive(a[0]);
    if (!o) throw CommandError{"no object at '" + a[0] + "'"};
    // An empty text means success; any other text is the reason, passed on as the command's error.
    const std::string error = LumoraEngine::Utils::SetProperty(*o, a[1], a[2], a[3]);
    if (!error.empty()) throw CommandError{error};
    return nullptr;
  });
}

}  // namespace app
