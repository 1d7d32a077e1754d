/*
 * Keeps the registered modules in order and a map from each C++ class to its RTTR type and two
 * callbacks. RegisterModule opens a module, the types added while its callback runs are filed
 * under it, and later lookups start from a live component's typeid. That is the exact run-time
 * class, so a subclass that was not registered itself is not found through its base.
 */
#include "framework/editor/type_registry.h"

#include <unordered_map>

#include "engine/core/component.h"

namespace LumoraEngine::Utils {

namespace {
struct Known {
  rttr::type type;
  // Made by Add<T>, which knows T and can cast the component back to it; here only the base class
  // is visible.
  rttr::instance (*wrap)(qe::Component&);
  rttr::variant (*invokeWithSelf)(const rttr::method&, qe::Component&);
};
struct State {
  std::vector<RegisteredModule> modules;
  std::unordered_map<std::type_index, Known> byTypeId;
  RegisteredModule* current = nullptr;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

void TypeRegistry::RegisterModule(const std::string& fullName, const std::function<void()>& registerTypes) {
  State& s = S();
  for (const auto& m : s.modules)
    if (m.fullName == fullName) return;
  s.modules.push_back({fullName, {}});
  // Points into the vector, so registerTypes must not register another module: the push could move
  // this element.
  s.current = &s.modules.back();
  registerTypes();
  s.current = nullptr;
}

void TypeRegistry::AddType(rttr::type t, std::type_index id, rttr::instance (*wrap)(qe::Component&),
                           rttr::variant (*invokeWithSelf)(const rttr::method&, qe::Component&)) {
  State& s = S();
  // A type added outside RegisterModule is known to TypeOf but not to FindType, which searches
  // modules only.
  if (s.current) s.current->types.push_back(t);
  s.byTypeId.insert_or_assign(id, Known{t, wrap, invokeWithSelf});
}

rttr::variant TypeRegistry::InvokeWithSelf(const rttr::method& m, qe::Component& c) {
  auto it = S().byTypeId.find(std::type_index(typeid(c)));
  return it == S().byTypeId.end() ? rttr::variant() : it->second.invokeWithSelf(m, c);
}

const std::vector<RegisteredModule>& TypeRegistry::Modules() { return S().modules; }

rttr::type TypeRegistry::TypeOf(const qe::Component& c) {
  auto it = S().byTypeId.find(std::type_index(typeid(c)));
  return it == S().byTypeId.end() ? rttr::type::get_by_name("") : it->second.type;
}

rttr::instance TypeRegistry::InstanceOf(qe::Component& c) {
  auto it = S().byTypeId.find(std::type_index(typeid(c)));
  return it == S().byTypeId.end() ? rttr::instance() : it->second.wrap(c);
}

std::string TypeRegistry::ShortName(const rttr::type& t) {
  const std::string name = t.get_name().to_string();
  const auto dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(dot + 1);
}

}  // namespace LumoraEngine::Utils
