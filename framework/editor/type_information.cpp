/*
 * Reads what RTTR reports on a type once, in the constructor: first the lists, then the name maps
 * built from them, and last the default value. A duplicate property name aborts construction,
 * which CacheTypeIfNot catches.
 */
#include "framework/editor/type_information.h"

#include <stdexcept>

#include "framework/editor/reflection_utils.h"

namespace LumoraEngine::Utils {

TypeInformation::TypeInformation(const rttr::type& t) : type(t) {
  isBuiltin = t.is_enumeration() || ReflectionUtils::IsBuiltin(t);
  for (const rttr::method& m : t.get_methods()) methods.push_back(m);
  for (const rttr::property& p : t.get_properties()) properties.push_back(p);
  // Reads `type`, which the initialiser list has already set.
  extensionMethods = GetExtensionMethods();
  // Overloads: the first method of a name wins.
  for (const rttr::method& m : methods) methodsCache.emplace(m.get_name().to_string(), m);
  for (const rttr::property& p : properties) {
    if (!propertiesCache.emplace(p.get_name().to_string(), p).second)
      throw std::invalid_argument("An item with the same key has already been added. Key: " + p.get_name().to_string());
  }
  defaultValue = ReflectionUtils::DefaultValueOf(t);
}

std::vector<rttr::method> TypeInformation::GetExtensionMethods() const {
  std::vector<rttr::method> out;
  for (const rttr::method& m : rttr::type::get_global_methods()) {
    const auto params = m.get_parameter_infos();
    // Without this check begin() below would be dereferenced on an empty range.
    if (params.empty()) continue;
    rttr::type first = params.begin()->get_type();
    // A first parameter taken by reference or pointer names the type itself.
    if (first.get_raw_type() == type.get_raw_type()) out.push_back(m);
  }
  return out;
}

}  // namespace LumoraEngine::Utils
