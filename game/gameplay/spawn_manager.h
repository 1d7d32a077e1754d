#pragma once
// Hands out dots and particle bursts from their pools (or new copies of the templates),
// and returns them (Recover). A pool is a parent object whose inactive children are free.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/graphics/particle_system.h"

namespace Tamarow::Quennel2_Velloran {

class SpawnManager : public qe::ComponentOf<SpawnManager> {
 public:
  static inline SpawnManager* instance = nullptr;
  qe::GameObject* DotsPS = nullptr;     ///< burst template
  qe::GameObject* DotPrefab = nullptr;  ///< dot template
  qe::Transform* PSParent = nullptr;    ///< where bursts play (the board's burst parent)

  /// An inactive dot far above the board, ready to be attached and activated.
  qe::GameObject* Spawn_Dot_Prefab();
  qe::Transform* Get_PS_From_Pool();
  /// Plays a burst of `PSColor` at `Pos`, under the board's burst parent.
  void Create_PS(qe::Vec3 Pos, qe::Color PSColor);

  void Awake() override { instance = this; }
  /// Fills the burst pool, so that the bursts of a level reuse copies made here.
  void Start() override;
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }

  /// Bursts made ahead of play: more than a board ever shows at once.
  static constexpr int kPrewarmedBursts = 12;

 private:
  std::vector<qe::ParticleSystem*> m_systems;  ///< reused by every burst
};

class Recover : public qe::ComponentOf<Recover> {
 public:
  static inline Recover* Instance = nullptr;
  qe::GameObject* DotsPool = nullptr;
  qe::GameObject* PSPool = nullptr;

  /// Back into its pool by tag ("Dot" or "PS"), deactivated, at the origin.
  void SetInPool(qe::GameObject& obj);

  void Awake() override { Instance = this; }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }
};

/// On a burst: returns it to its pool once every particle system in it has stopped.
class ParticleAutoDestruction : public qe::ComponentOf<ParticleAutoDestruction> {
 public:
  std::vector<qe::ParticleSystem*> particleSystems;
  void Awake() override;
  void FixedUpdate() override;
  void OnCloned(const qe::CloneMap&) override { particleSystems.clear(); }
};

}  // namespace Tamarow::Quennel2_Velloran
