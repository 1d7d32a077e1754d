#pragma once
// Registers the framework's inspectable types (the math values and the effect
// components) as the module "LumoraEngine". Safe to call more than once.
namespace LumoraEngine::Utils {

void RegisterFrameworkTypes();

}  // namespace LumoraEngine::Utils
