#pragma once
// The run-time type registry behind the editor tools: RTTR holds the types, properties,
// methods and enumerations; this adds the modules ("assemblies") that registered them, in
// order, and the way from a live component to its registered type.
#include <functional>
#include <rttr/registration>
#include <rttr/type>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace qe {
class Component;
}

namespace LumoraEngine::Utils {

struct RegisteredModule {
  std::string fullName;  ///< "Name, Version=..."; the short name is the part before the first comma
  std::vector<rttr::type> types;
};

class TypeRegistry {
 public:
  /// Runs `registerTypes` once under the module `fullName`; types it adds through Add
  /// belong to that module. A second call with the same name does nothing.
  static void RegisterModule(const std::string& fullName, const std::function<void()>& registerTypes);
  /// Records `T` (already registered with RTTR) in the module being registered.
  template <typename T>
  static void Add() {
    AddType(
        rttr::type::get<T>(), std::type_index(typeid(T)),
        [](qe::Component& c) -> rttr::instance {
          if constexpr (std::is_base_of_v<qe::Component, T>)
            return rttr::instance(static_cast<T&>(c));
          else
            return rttr::instance();
        },
        [](const rttr::method& m, qe::Component& c) -> rttr::variant {
          if constexpr (std::is_base_of_v<qe::Component, T>) {
            T& self = static_cast<T&>(c);
            return m.invoke(rttr::instance(), self);
          } else
            return rttr::variant();
        });
  }

  static const std::vector<RegisteredModule>& Modules();
  /// The registered type of a live component (invalid when its class was never registered).
  static rttr::type TypeOf(const qe::Component& c);
  /// The component as an RTTR instance of its registered type (empty when unregistered).
  static rttr::instance InstanceOf(qe::Component& c);
  /// Calls `m`, a registered function taking the component itself as its one parameter
  /// (a helper registered next to a class that has no such member).
  static rttr::variant InvokeWithSelf(const rttr::method& m, qe::Component& c);
  /// "LumoraEngine.BlendingEffect" → "BlendingEffect".
  static std::string ShortName(const rttr::type& t);

 private:
  static void AddType(rttr::type t, std::type_index id, rttr::instance (*wrap)(qe::Component&),
                      rttr::variant (*invokeWithSelf)(const rttr::method&, qe::Component&));
};

}  // namespace LumoraEngine::Utils
