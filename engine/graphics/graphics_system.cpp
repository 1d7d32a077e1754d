#include "engine/graphics/graphics_system.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/drawable.h"

namespace qe {

GraphicsSystem* GraphicsSystem::Current() {
  Engine* e = Engine::CurrentOrNull();
  return e ? e->GetSystem<GraphicsSystem>() : nullptr;
}

void GraphicsSystem::Register(Drawable* d) {
  if (std::find(m_drawables.begin(), m_drawables.end(), d) == m_drawables.end()) m_drawables.push_back(d);
}

void GraphicsSystem::Unregister(Drawable* d) { std::erase(m_drawables, d); }

void GraphicsSystem::RenderWorld(Renderer& r) {
  const Camera* cam = Camera::main();
  const PxSize screen = r.Size();
  if (!cam) return;
  r.PushTransform(cam->Projection(screen).WorldToPixelTransform());
  // By sorting order, ties in registration order. std::stable_sort would take a buffer
  // from the heap every frame; sorting on the order and the index gives the same order.
  m_sorted.clear();
  for (std::size_t i = 0; i < m_drawables.size(); ++i)
    m_sorted.push_back({m_drawables[i]->sortingOrder, static_cast<std::uint32_t>(i), m_drawables[i]});
  std::sort(m_sorted.begin(), m_sorted.end(), [](const SortedDrawable& a, const SortedDrawable& b) {
    return a.order != b.order ? a.order < b.order : a.index < b.index;
  });
  for (const SortedDrawable& s : m_sorted)
    if (s.drawable->isActiveAndEnabled()) s.drawable->Draw(r);
  r.PopTransform();
}

void Drawable::OnEnable() {
  if (auto* g = GraphicsSystem::Current()) g->Register(this);
}

void Drawable::OnDisable() {
  if (auto* g = GraphicsSystem::Current()) g->Unregister(this);
}

}  // namespace qe
