#include "game/gameplay/spawn_manager.h"

#include "engine/core/engine.h"
#include "engine/graphics/particle_system.h"
#include "engine/input/input_system.h"
#include "engine/tween/shortcuts.h"
#include "game/gameplay/dot.h"

namespace Tamarow::Quennel2_Velloran {

namespace {

/// A recycled object forgets its past life: a tween or routine still running from it
/// (a flight, a queue move) would otherwise move it on its next board.
void StopEverythingOn(qe::GameObject& obj) {
  qe::KillTweens(&obj);
  qe::DOKill(obj.transform());
  for (const auto& c : obj.components()) c->StopAllRoutines();
  for (qe::Transform* child : obj.transform().children()) StopEverythingOn(child->gameObject());
}

}  // namespace

qe::GameObject* SpawnManager::Spawn_Dot_Prefab() {
  qe::Engine& engine = gameObject().engine();
  qe::GameObject* obj = nullptr;
  Recover* pool = Recover::Instance;
  if (pool && pool->DotsPool && pool->DotsPool->transform().childCount() > 0) {
    obj = &pool->DotsPool->transform().GetChild(0)->gameObject();
  } else if (DotPrefab) {
    obj = &engine.Instantiate(*DotPrefab);
  } else {
    return nullptr;
  }
  StopEverythingOn(*obj);
  obj->transform().SetEulerZ(0);
  if (Dot* d = obj->GetComponent<Dot>()) d->Set_Dots_Scale();
  const auto* input = engine.GetSystem<qe::InputSystem>();
  const float screenHeight = input ? input->screenSize().y : 1920.f;
  obj->transform().SetPosition({0, 2 * screenHeight, 0});
  if (DotPrefab) obj->SetName(DotPrefab->name());
  obj->SetActive(false);
  return obj;
}

qe::Transform* SpawnManager::Get_PS_From_Pool() {
  if (!DotsPS) return nullptr;
  qe::GameObject* found = nullptr;
  if (Recover* pool = Recover::Instance; pool && pool->PSPool)
    for (qe::Transform* c : pool->PSPool->transform().children())
      if (c->gameObject().name() == DotsPS->name()) {
        found = &c->gameObject();
        break;
      }
  if (!found) found = &gameObject().engine().Instantiate(*DotsPS);
  found->SetName(DotsPS->name());
  return &found->transform();
}

void SpawnManager::Start() {
  // Bursts are parented here from the first landing on: their holder gets its room now.
  if (PSParent) PSParent->ReserveChildren(32);
  Recover* pool = Recover::Instance;
  if (!DotsPS || !pool || !pool->PSPool) return;
  // Copies made now must not play (a burst draws on the shared random numbers), so the
  // template's systems are told not to play on enable while it is copied.
  DotsPS->GetComponentsInChildren<qe::ParticleSystem>(m_systems, true);
  for (auto* ps : m_systems) ps->playOnEnable = false;
  for (int i = 0; i < kPrewarmedBursts; ++i) {
    qe::GameObject& copy = gameObject().engine().Instantiate(*DotsPS);
    copy.SetName(DotsPS->name());
    pool->SetInPool(copy);
  }
  for (auto* ps : m_systems) ps->playOnEnable = true;
  for (qe::Transform* c : pool->PSPool->transform().children()) {
    c->gameObject().GetComponentsInChildren<qe::ParticleSystem>(m_systems, true);
    for (auto* ps : m_systems) ps->playOnEnable = true;
  }
}

void SpawnManager::Create_PS(qe::Vec3 Pos, qe::Color PSColor) {
  qe::Transform* t = Get_PS_From_Pool();
  if (!t) return;
  t->gameObject().GetComponentsInChildren<qe::ParticleSystem>(m_systems, true);
  for (auto* ps : m_systems) ps->startColor = PSColor;
  t->SetPosition(Pos);
  t->gameObject().SetActive(true);
  t->gameObject().GetComponentsInChildren<qe::ParticleSystem>(m_systems, true);
  for (auto* ps : m_systems) ps->Play();
  if (PSParent) t->SetParent(PSParent, true);
}

void Recover::SetInPool(qe::GameObject& obj) {
  StopEverythingOn(obj);
  if (obj.CompareTag("Dot") && DotsPool) obj.transform().SetParent(&DotsPool->transform(), true);
  if (obj.CompareTag("PS") && PSPool) obj.transform().SetParent(&PSPool->transform(), true);
  obj.SetActive(false);
  obj.transform().SetPosition({0, 0, 0});
  obj.transform().SetEulerZ(0);
}

// On the first activation, which for pooled bursts is when the pool is filled.
void ParticleAutoDestruction::Awake() { gameObject().GetComponentsInChildren<qe::ParticleSystem>(particleSystems, true); }

void ParticleAutoDestruction::FixedUpdate() {
  for (const auto* ps : particleSystems)
    if (!ps->isStopped()) return;
  if (Recover::Instance) Recover::Instance->SetInPool(gameObject());
}

}  // namespace Tamarow::Quennel2_Velloran
