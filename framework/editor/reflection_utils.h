#pragma once
// Finds registered types by name and caches what reflection reports about them. Every
// answer is kept for the rest of the run, except a miss: an unknown name is searched
// again on the next call.
#include <map>
#include <memory>
#include <optional>
#include <rttr/type>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/editor/type_information.h"

namespace LumoraEngine::Utils {

class ReflectionUtils {
 public:
  /// The type registered as `name`, or as `name` inside the namespace named like a
  /// module; nothing (logged) when none matches.
  static std::optional<rttr::type> FindType(const std::string& name);
  /// The property `name` of `type` (of its bases too), or nothing.
  static std::optional<rttr::property> GetCachedProperty(const rttr::type& type, const std::string& name);
  /// The cached member tables of `type`; null when they cannot be built.
  static const TypeInformation* GetTypeInformation(const rttr::type& type);

  static bool IsBuiltin(const rttr::type& t);
  /// The default value of a value type (numbers, text, registered structs); empty for components.
  static rttr::variant DefaultValueOf(const rttr::type& t);

  /// `obj` as a T: empty gives T's default; anything else that is no T is refused.
  template <typename T>
  static T _TryCastObject(const rttr::variant& obj) {
    if (!obj.is_valid()) return _GetDefaultValueOf<T>();
    if (obj.get_type() == rttr::type::get<T>()) return obj.get_value<T>();
    throw std::invalid_argument("The parameter obj is not castable to " + rttr::type::get<T>().get_name().to_string());
  }
  template <typename T>
  static std::vector<T> _CastIEnumerable(const std::vector<rttr::variant>& sequence) {
    std::vector<T> out;
    out.reserve(sequence.size());
    try {
      for (const rttr::variant& v : sequence) out.push_back(_TryCastObject<T>(v));
    } catch (const std::exception& e) {
      throw std::invalid_argument("The enumerable is not castable to " + rttr::type::get<T>().get_name().to_string() +
                                  " array " + e.what());
    }
    return out;
  }
  template <typename T>
  static T _GetDefaultValueOf() {
    return T{};
  }

  /// Member search flags: instance, static, public and non-public members.
  static constexpr int s_flags = 60;
  /// How many type names and member tables are cached (for tests and the inspector's footer).
  static std::size_t CachedNameCount();
  static bool HasTypeInformation(const rttr::type& t);
  /// Forgets every cache (tests).
  static void ClearCaches();

 private:
  static void LoadAssemblies();
  static void CacheTypeIfNot(const rttr::type& type);
};

}  // namespace LumoraEngine::Utils
