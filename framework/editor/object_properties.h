#pragma once
// Reading and changing a scene object's registered properties: the code the driver's
// `inspect`/`set` and the live inspector share.
#include <nlohmann/json.hpp>
#include <optional>
#include <rttr/type>
#include <string>
#include <utility>
#include <vector>

namespace qe {
class Component;
class GameObject;
}  // namespace qe

namespace LumoraEngine::Utils {

/// The markers on `p` as JSON objects ({"kind": "Accordion", "title": ...}).
nlohmann::json MarkersJson(const rttr::property& p);
/// The object's components: registered ones with their properties (name, type, value,
/// readOnly, markers) and method names; others by their C++ name only.
nlohmann::json InspectObject(qe::GameObject& obj);
/// The first component of `obj` whose registered type is named `component` (short or
/// full name); null when there is none.
qe::Component* FindRegisteredComponent(qe::GameObject& obj, const std::string& component);
/// Sets `property` of `component` on `obj` from `value` and runs the component's
/// registered "OnValidate", as an edit in the scene editor does. Returns an error
/// text, empty on success.
std::string SetProperty(qe::GameObject& obj, const std::string& component, const std::string& property,
                        const std::string& value);
/// The range the inspector's slider gives a float property with a MinMaxRange marker
/// (minimum, and the getter's current maximum); nothing for other properties.
std::optional<std::pair<float, float>> InspectorRange(qe::Component& c, const rttr::property& p);
/// Sets an already parsed value (the live inspector's widgets); same checks and OnValidate.
/// A float outside the property's inspector range is refused.
std::string SetPropertyValue(qe::Component& c, const rttr::property& p, const rttr::variant& value);
/// Calls a registered method without arguments (inspector buttons, min-max getters).
rttr::variant InvokeMethod(qe::Component& c, const std::string& name);

}  // namespace LumoraEngine::Utils
