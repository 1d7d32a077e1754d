#include "engine/graphics/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/random.h"

namespace qe {

std::unique_ptr<Component> ParticleSystem::Clone() const {
  auto c = std::make_unique<ParticleSystem>(*this);
  c->m_particles.clear();
  c->m_playing = false;
  return c;
}

void ParticleSystem::OnEnable() {
  Drawable::OnEnable();
  // Room for a burst from the first enable on, so that playing it later allocates nothing.
  m_particles.reserve(static_cast<std::size_t>(std::max(burstCount, 0)));
  if (playOnEnable) Play();
}

void ParticleSystem::Play() {
  m_particles.clear();
  m_particles.reserve(static_cast<std::size_t>(std::max(burstCount, 0)));
  const Vec3 origin = transform().position();
  Random& rng = SharedRandom();
  for (int i = 0; i < burstCount; ++i) {
    // Each particle gets its own slice of the circle and a random shift within it: with 16
    // particles, number 4 and a random value of 0.5 give 4.4/16 of a turn, or 99 degrees.
    const float a = (static_cast<float>(i) + rng.Value() * 0.8f) / static_cast<float>(burstCount) * 2 * kPi;
    const float speed = startSpeed * (0.6f + 0.8f * rng.Value());
    m_particles.push_back({{origin.x, origin.y}, {std::cos(a) * speed, std::sin(a) * speed}, 0});
  }
  m_playing = !m_particles.empty();
}

void ParticleSystem::Update() {
  if (!m_playing) return;
  const float dt = Engine::Current().time().deltaTime;
  for (auto& p : m_particles) {
    p.age += dt;
    p.pos += p.vel * dt;
    // The inner min stops a frame longer than a third of a second from reversing the velocity.
    p.vel = p.vel * (1.f - std::min(1.f, 3.f * dt));  // drag: the burst eases out
  }
  std::erase_if(m_particles, [this](const Particle& p) { return p.age >= lifetime; });
  if (m_particles.empty()) {
    // Cleared before the callback, so that a Play called from onStopped stays in effect.
    m_playing = false;
    if (onStopped) onStopped();
  }
}

void ParticleSystem::Draw(Renderer& r) const {
  m_scratch.clear();
  // As much room as the particles have: a burst grows both once, not the drawing each frame.
  m_scratch.reserve(m_particles.capacity());
  for (const auto& p : m_particles) {
    const float k = 1.f - p.age / lifetime;
    RColor c = ToRColor(startColor);
    c.a *= k;
    m_scratch.push_back({{p.pos.x, p.pos.y}, startSize * (0.4f + 0.6f * k), c});
  }
  if (!m_scratch.empty()) r.DrawDiscs(m_scratch);
}

}  // namespace qe
