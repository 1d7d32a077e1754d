/*
 * Answers name and member lookups from one process-wide set of caches that fill on demand.
 * FindType first brings the module list up to date and then searches it; GetCachedProperty goes
 * through GetTypeInformation, which builds a type's tables on first request. Building them calls
 * back into IsBuiltin and DefaultValueOf, which read a separate constant table and so do not touch
 * the caches being filled.
 */
#include "framework/editor/reflection_utils.h"

#include <cstdint>

#include "engine/core/log.h"
#include "framework/editor/type_registry.h"

namespace LumoraEngine::Utils {

namespace {
struct Caches {
  std::map<std::string, rttr::type> cache;
  // Absent: never built; null: cannot be built (kept so the failure is not rebuilt each call).
  std::map<rttr::type, std::unique_ptr<TypeInformation>> cachedTypes;
  std::optional<std::vector<std::string>> s_assemblyNames;
  // Points into the registry's own vector, whose elements may move when a module is added;
  // LoadAssemblies refills the list once the counts differ.
  std::vector<const RegisteredModule*> s_assemblies;
};
Caches& C() {
  static Caches c;
  return c;
}

// The type registered under exactly `name` by the module `module`.
std::optional<rttr::type> TypeInModule(const RegisteredModule& module, const std::string& name) {
  for (const rttr::type& t : module.types)
    if (t.get_name() == name) return t;
  return std::nullopt;
}

struct Builtins {
  std::set<rttr::type> types;
  std::map<rttr::type, rttr::variant> defaults;
};
const Builtins& BuiltinTypes() {
  static const Builtins types = [] {
    Builtins s;
    // The pointer argument only carries T into the lambda and is never dereferenced, so null will
    // do.
    auto add = [&s]<typename T>(T*) {
      s.types.insert(rttr::type::get<T>());
      // Vectors of a built-in count as built-in but get no entry in defaults.
      s.types.insert(rttr::type::get<std::vector<T>>());
      s.defaults.emplace(rttr::type::get<T>(), rttr::variant(ReflectionUtils::_GetDefaultValueOf<T>()));
    };
    add(static_cast<std::int8_t*>(nullptr));
    add(static_cast<std::uint8_t*>(nullptr));
    add(static_cast<std::int16_t*>(nullptr));
    add(static_cast<std::uint16_t*>(nullptr));
    add(static_cast<std::int32_t*>(nullptr));
    add(static_cast<std::uint32_t*>(nullptr));
    add(static_cast<std::int64_t*>(nullptr));
    add(static_cast<std::uint64_t*>(nullptr));
    add(static_cast<float*>(nullptr));
    add(static_cast<double*>(nullptr));
    add(static_cast<long double*>(nullptr));
    add(static_cast<bool*>(nullptr));
    add(static_cast<char*>(nullptr));
    add(static_cast<std::string*>(nullptr));
    return s;
  }();
  return types;
}
}  // namespace

void ReflectionUtils::LoadAssemblies() {
  Caches& c = C();
  // RegisterModule only appends, so an equal count means the same modules, still at the same
  // place.
  if (c.s_assemblyNames && c.s_assemblies.size() == TypeRegistry::Modules().size()) return;
  // Modules registered later in the run (a scene loaded afterwards) join the list.
  c.s_assemblyNames.emplace();
  c.s_assemblies.clear();
  for (const RegisteredModule& m : TypeRegistry::Modules()) {
    c.s_assemblies.push_back(&m);
    c.s_assemblyNames->push_back(m.fullName);
  }
}

std::optional<rttr::type> ReflectionUtils::FindType(const std::string& name) {
  Caches& c = C();
  if (auto it = c.cache.find(name); it != c.cache.end()) return it->second;
  try {
    LoadAssemblies();
    std::optional<rttr::type> found;
    // The exact name is tried in all modules before any prefixed one, so a full match in a later
    // module beats a prefixed match in an earlier one; within a pass, registration order decides.
    for (const RegisteredModule* a : c.s_assemblies)
      if ((found = TypeInModule(*a, name))) break;
    if (!found) {
      for (const RegisteredModule* a : c.s_assemblies) {
        // For a module "Lumora, Version=1" the name "AutoRotate" is tried as "Lumora.AutoRotate";
        // without a comma find returns npos and the whole name is used.
        const std::string shortName = a->fullName.substr(0, a->fullName.find(','));
        if ((found = TypeInModule(*a, shortName + "." + name))) break;
      }
    }
    if (!found) return std::nullopt;
    c.cache.emplace(name, *found);
    return found;
  } catch (const std::exception& e) {
    qe::LogError("Reflection Utils : Can't find the type ({})\n {}", name, e.what());
    return std::nullopt;
  }
}

void ReflectionUtils::CacheTypeIfNot(const rttr::type& type) {
  Caches& c = C();
  if (c.cachedTypes.contains(type)) return;
  try {
    // make_unique runs before anything is inserted, so a throwing constructor leaves no entry and
    // the next request builds again.
    c.cachedTypes.emplace(type, std::make_unique<TypeInformation>(type));
  } catch (const std::exception&) {
    // Member tables that cannot be built leave the type uncached; every lookup misses.
  }
}

// The pointer belongs to the cache: it stays good while other types are added, since the tables do
// not move, and ends with ClearCaches.
const TypeInformation* ReflectionUtils::GetTypeInformation(const rttr::type& type) {
  if (!type.is_valid()) return nullptr;
  CacheTypeIfNot(type);
  auto it = C().cachedTypes.find(type);
  return it == C().cachedTypes.end() ? nullptr : it->second.get();
}

std::optional<rttr::property> ReflectionUtils::GetCachedProperty(const rttr::type& type, const std::string& name) {
  const TypeInformation* info = GetTypeInformation(type);
  if (!info) return std::nullopt;
  auto it = info->propertiesCache.find(name);
  if (it == info->propertiesCache.end()) return std::nullopt;
  return it->second;
}

bool ReflectionUtils::IsBuiltin(const rttr::type& t) { return BuiltinTypes().types.contains(t); }

rttr::variant ReflectionUtils::DefaultValueOf(const rttr::type& t) {
  const auto& defaults = BuiltinTypes().defaults;
  if (auto it = defaults.find(t); it != defaults.end()) return it->second;
  if (t.is_enumeration()) {
    const auto values = t.get_enumeration().get_values();
    // An enumeration defaults to the first value RTTR lists, which need not be zero; one without
    // values gives an empty variant.
    return values.empty() ? rttr::variant() : *values.begin();
  }
  // Registered value types (colours, vectors) are built with their default constructor;
  // components are reference types and have no default value.
  if (t.is_class() && t.get_constructor().is_valid()) return t.create();
  return {};
}

std::size_t ReflectionUtils::CachedNameCount() { return C().cache.size(); }
bool ReflectionUtils::HasTypeInformation(const rttr::type& t) { return C().cachedTypes.contains(t); }

void ReflectionUtils::ClearCaches() {
  C().cache.clear();
  C().cachedTypes.clear();
  C().s_assemblyNames.reset();
  C().s_assemblies.clear();
}

}  // namespace LumoraEngine::Utils
