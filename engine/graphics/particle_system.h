#pragma once
// A burst of small discs flying outwards and fading, in world space. Reports when
// every particle has died so its owner can recycle it.
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/graphics/drawable.h"

namespace qe {

class ParticleSystem : public Drawable {
 public:
  int burstCount = 16;
  float lifetime = 0.5f;        ///< seconds (scaled time)
  float startSpeed = 4;         ///< world units per second, randomised +-40%
  float startSize = 0.25f;      ///< disc radius in world units
  Color startColor = Color::White();
  bool playOnEnable = true;

  void Play();
  void Stop() { m_particles.clear(); m_playing = false; }
  bool isPlaying() const { return m_playing; }
  bool isStopped() const { return !m_playing; }
  int particleCount() const { return static_cast<int>(m_particles.size()); }
  /// Called once each time the last particle of a burst dies.
  std::function<void()> onStopped;

  void OnEnable() override;
  void Update() override;
  void Draw(Renderer& r) const override;
  std::unique_ptr<Component> Clone() const override;

 private:
  struct Particle {
    Vec2 pos, vel;
    float age;
  };
  std::vector<Particle> m_particles;
  bool m_playing = false;
  mutable std::vector<DiscInstance> m_scratch;
};

}  // namespace qe
