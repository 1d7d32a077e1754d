#pragma once
// The framework log. It writes only while the hub's logging switch is on, which needs
// the scene editor (Lumora::EnableLog), so a device build of the framework is silent.
// Messages are composite formats ("{0}") filled from the arguments.
#include <string>
#include <string_view>

#include "framework/core/composite_format.h"

namespace qe {
class GameObject;
}

namespace LumoraEngine {

class Debugger {
 public:
  /// A plain message; also silent while Lumora::LoggingType is ErrorsOnly or Verbose.
  template <typename... Args>
  static void Log(std::string_view message, const Args&... args) {
    if (CanLogPlain()) Write(Utils::Format(message, args...), nullptr);
  }
  /// An error; written at the console's plain message level like every framework line.
  template <typename... Args>
  static void LogError(std::string_view message, const Args&... args) {
    if (CanLog()) Write(Utils::Format(message, args...), nullptr);
  }
  /// An error about the scene object `context`, whose path is added to the line.
  template <typename... Args>
  static void LogError(std::string_view message, const qe::GameObject& context, const Args&... args) {
    if (CanLog()) Write(Utils::Format(message, args...), &context);
  }

 private:
  static bool CanLog();
  static bool CanLogPlain();
  static void Write(const std::string& text, const qe::GameObject* context);
};

}  // namespace LumoraEngine
