#include "framework/effects/image_effects.h"

#include <algorithm>
#include <utility>

#include "framework/effects/blending_effect.h"

namespace LumoraEngine {

std::vector<BlendingEffect*>& ImageEffects::List() {
  static std::vector<BlendingEffect*> list;
  return list;
}

void ImageEffects::Add(BlendingEffect* effect) {
  auto& l = List();
  if (std::find(l.begin(), l.end(), effect) == l.end()) l.push_back(effect);
}

void ImageEffects::Remove(BlendingEffect* effect) { std::erase(List(), effect); }

void ImageEffects::Apply(qe::Renderer& r) {
  if (List().empty()) return;
  // Two frames swap roles between effects; kept across frames so their storage is reused.
  // `shown` keeps one identity so a backend's texture cache updates it in place.
  static qe::Image source, destination, shown;
  qe::Image frame = r.ReadPixels();
  source.width = frame.width;
  source.height = frame.height;
  source.rgba.swap(frame.rgba);
  bool changed = false;
  for (BlendingEffect* e : List()) {
    if (!e->isActiveAndEnabled()) continue;
    if (e->OnRenderImage(source, destination)) {
      std::swap(source, destination);
      changed = true;
    }
  }
  if (!changed) return;
  const qe::PxSize size = r.Size();
  shown.width = source.width;
  shown.height = source.height;
  shown.rgba = source.rgba;
  ++shown.version;
  qe::SpriteQuad quad;
  quad.center = {size.width / 2.0f, size.height / 2.0f};
  quad.width = static_cast<float>(size.width);
  quad.height = static_cast<float>(size.height);
  r.DrawImage(shown, quad);
}

}  // namespace LumoraEngine
