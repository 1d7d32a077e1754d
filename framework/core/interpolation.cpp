/*
 * Gives every Interpolation<T> its non-template helpers: the list of supported value types with
 * its lookup and error, and the liveness test that ends bound runs.
 */
#include "framework/core/interpolation.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace LumoraEngine::Interpolations::detail {

const std::vector<std::type_index>& SupportedTypes() {
  static const std::vector<std::type_index> types = {
      typeid(float),      typeid(std::int32_t), typeid(Vector2), typeid(Vector3),    typeid(Vector4),
      typeid(Quaternion), typeid(Color),        typeid(Rect),    typeid(RectOffset),
  };
  return types;
}

bool IsSupportedType(const std::type_info& type) {
  const auto& types = SupportedTypes();
  return std::find(types.begin(), types.end(), std::type_index(type)) != types.end();
}

void ThrowUnsupportedType(std::string_view typeName) {
  throw std::invalid_argument(std::string(typeName) + " type cannot be interpolated by LumoraEngine !");
}

bool IsBoundObjectAlive(const qe::GameObject* obj, std::uint64_t id) {
  const qe::Engine* engine = qe::Engine::CurrentOrNull();
  // IsAlive must come before id(): a destroyed object's pointer dangles and may not be read. With
  // no current engine, every object counts as gone.
  return obj && engine && engine->IsAlive(obj) && obj->id() == id;
}

}  // namespace LumoraEngine::Interpolations::detail
