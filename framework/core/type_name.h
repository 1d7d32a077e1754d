#pragma once
// Readable C++ type names, for objects named after their component type and for
// messages that name a type.
#include <string>
#include <string_view>
#include <typeinfo>

namespace LumoraEngine::Utils {

/// The demangled name of a compiler type name ("LumoraEngine::Lumora", "float").
std::string Demangle(const char* mangled);

/// The name without its namespaces and enclosing classes ("DoubleColor"); template
/// arguments are kept as written ("Pool<LumoraEngine::Color>").
std::string_view WithoutNamespaces(std::string_view fullName);

/// Full name of T, namespaces included.
template <typename T>
const std::string& TypeFullName() {
  static const std::string name = Demangle(typeid(T).name());
  return name;
}

/// Name of T without namespaces.
template <typename T>
std::string_view TypeName() {
  return WithoutNamespaces(TypeFullName<T>());
}

}  // namespace LumoraEngine::Utils
