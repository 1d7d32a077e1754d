/*
 * Every message, errors included, ends up at info level; Write tests no switch, because the
 * header's templates call the gates before they format or write anything.
 */
#include "framework/core/debugger.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "framework/core/lumora.h"

namespace LumoraEngine {

bool Debugger::CanLog() { return Lumora::EnableLog(); }

bool Debugger::CanLogPlain() { return Lumora::LoggingType == LogType::Default && CanLog(); }

void Debugger::Write(const std::string& text, const qe::GameObject* context) {
  if (context) {
    qe::LogInfo("{} (context: {})", text, context->Path());
  } else {
    qe::LogInfo("{}", text);
  }
}

}  // namespace LumoraEngine
