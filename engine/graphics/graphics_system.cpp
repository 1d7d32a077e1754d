/*
 * Holds the enabled drawables and paints them in sorted order under the main camera's transform.
 * Drawables add and remove themselves through the current engine's system, and do nothing when
 * either is absent.
 */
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
  // Sorting a copy leaves m_drawables in registration order, which the stable sort keeps among
  // equals: sortingOrder values 0, 1, 0 draw as first, third, second.
  m_sorted.assign(m_drawables.begin(), m_drawables.end());
  std::stable_sort(m_sorted.begin(), m_sorted.end(),
                   [](const Drawable* a, const Drawable* b) { return a->sortingOrder < b->sortingOrder; });
  for (const Drawable* d : m_sorted)
    if (d->isActiveAndEnabled()) d->Draw(r);
  r.PopTransform();
}

void Drawable::OnEnable() {
  if (auto* g = GraphicsSystem::Current()) g->Register(this);
}

void Drawable::OnDisable() {
  if (auto* g = GraphicsSystem::Current()) g->Unregister(this);
}

}  // namespace qe
