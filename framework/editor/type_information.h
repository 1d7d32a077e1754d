#pragma once
// What reflection reports about one type, read once: its members by name, its extension
// methods (registered free functions whose first parameter is the type) and its default
// value. RTTR knows one kind of data member, so `fields` stays empty and every data
// member is in `properties`.
#include <map>
#include <rttr/type>
#include <string>
#include <vector>

namespace LumoraEngine::Utils {

class TypeInformation {
 public:
  /// Members of the type and of its bases, static ones included.
  static constexpr int Flags = 124;

  /// Throws std::invalid_argument when two members share a name (one hiding the other):
  /// such a type has no member tables.
  explicit TypeInformation(const rttr::type& t);

  bool isBuiltin = false;
  rttr::type type;
  rttr::variant defaultValue;  ///< empty for reference types (components)
  std::map<std::string, rttr::method> methodsCache;
  std::map<std::string, rttr::property> fieldsCache;
  std::map<std::string, rttr::property> propertiesCache;
  std::map<std::string, bool> decorators;
  std::vector<rttr::method> methods;
  std::vector<rttr::method> extensionMethods;
  std::vector<rttr::property> fields;
  std::vector<rttr::property> properties;

  std::vector<rttr::method> GetExtensionMethods() const;
};

}  // namespace LumoraEngine::Utils
