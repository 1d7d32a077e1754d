#pragma once
// The framework's logging modes (held by the hub as Lumora::LoggingType).

namespace LumoraEngine {

enum class LogType : int {
  Default = 0,
  ErrorsOnly = 1,  ///< plain messages are left out
  Verbose = 2,     ///< plain messages are left out too (see Debugger::Log)
};

}  // namespace LumoraEngine
