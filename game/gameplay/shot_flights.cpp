/*
 * Flies shot dots to their rings and settles how each flight ends. Shoot takes a dot from its
 * queue, records a flight and starts a tween that ends in Land, while FixedUpdate keeps the
 * recorded height current. Touched ends the game at a contact; Land first casts over the stretch
 * since the last physics step and then puts the dot on its ring. Both rely on m_flights to tell
 * which dots are still in the air.
 */
#include "game/gameplay/shot_flights.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_system.h"
#include "engine/tween/shortcuts.h"
#include "game/gameplay/dot.h"
#include "game/gameplay/game_links.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/sound.h"
#include "game/gameplay/spawn_manager.h"

namespace Tamarow::Quennel2_Velloran {

bool ShotFlights::Flying(const Dot& dot) const {
  return std::any_of(m_flights.begin(), m_flights.end(), [&dot](const Flight& f) { return f.dot == &dot; });
}

void ShotFlights::Shoot(Dot* dot) {
  if (!dot) return;
  GameManager& gm = m_gm;
  gm.playerCanShoot = false;
  if (Sound::instance) Sound::instance->PlayShootSound();
  auto& queue = dot->isTopLine ? gm.TopDotsList : gm.BottomDotsList;
  // Removed before the queue is laid out again, so that the next dot moves up to the head.
  std::erase(queue, dot);
  gm.Re_Set_Center_Ball_Num();
  gm.Positioning_Dots_To_Shoot();
  dot->Set_Can_Hit();
  const int ring = dot->ringID;
  const float R = gm.Slot(ring).radius;
  qe::DOKill(dot->transform());
  // Starting from the present height, a dot that lands before any physics step is tested over its
  // whole flight.
  m_flights.push_back({dot, dot->transform().position().y});
  // The two sides mirror each other: with CoreDisplacement 1 and radius 0.85 a bottom dot flies to
  // 0.15, a top dot to -0.15.
  const float targetY = dot->isTopLine ? R - gm.CoreDisplacement : gm.CoreDisplacement - R;
  qe::DOMoveY(dot->transform(), targetY, 0.1f)
      .SetEase(qe::Ease::Linear)
      .OnUpdate([this, dot] {
        // Repeated on each update, because another dot's landing sets it to true while this one is
        // still flying.
        m_gm.playerCanShoot = false;
        if (m_gm.isGameOver) qe::DOKill(dot->transform());  // the flight stops where the contact happened
      })
      .OnComplete([this, dot, ring] { Land(dot, ring); });
}

void ShotFlights::StopAt(Dot& dot, qe::Vec2 centre) {
  if (!Flying(dot)) return;
  qe::Vec3 p = dot.transform().position();
  const auto* own = dot.gameObject().GetComponent<qe::Collider2D>();
  const qe::Vec2 now = own ? own->worldCircle().centre : qe::Vec2{p.x, p.y};
  // The contact names the collider's centre, so the transform moves by the difference, which keeps
  // any offset between the two.
  p.x += centre.x - now.x;
  p.y += centre.y - now.y;
  dot.transform().SetPosition(p);
}

void ShotFlights::Touched(Dot& dot, qe::GameObject& other, const qe::Contact2D& contact) {
  if (m_gm.isGameOver) return;
  // A dot in flight stops where the two touched, not where the step found them.
  StopAt(dot, contact.centre);
  Dot* otherDot = other.GetComponent<Dot>();
  if (otherDot) StopAt(*otherDot, contact.otherCentre);
  dot.Set_Cannot_Hit();
  if (auto* c = other.GetComponent<qe::Collider2D>()) c->SetEnabled(false);
  if (SpawnManager* sm = SpawnManager::instance) {
    // Read after StopAt, so the effects appear at the corrected place.
    const qe::Vec3 pos = dot.transform().position();
    if (dot.DotSprite) sm->Create_PS(pos, dot.DotSprite->color);
    if (otherDot && otherDot->DotSprite) sm->Create_PS(pos, otherDot->DotSprite->color);
  }
  m_gm.Animation_Camera_Game_Over();
}

void ShotFlights::FixedUpdate() {
  for (Flight& f : m_flights) f.stepY = f.dot->transform().position().y;
}

bool ShotFlights::ContactBeforeLanding(Dot& dot) {
  auto it = std::find_if(m_flights.begin(), m_flights.end(), [&dot](const Flight& f) { return f.dot == &dot; });
  auto* physics = m_gm.gameObject().engine().GetSystem<qe::PhysicsSystem>();
  const auto* own = dot.gameObject().GetComponent<qe::Collider2D>();
  if (it == m_flights.end() || !physics || !own) return false;
  const qe::WorldCircle c = own->worldCircle();
  // The flight changes only y, so the cast can start at the present x.
  const qe::CastHit2D hit = physics->CircleCast({c.centre.x, it->stepY}, c.centre, c.radius, own, true);
  if (!hit || !hit.collider->gameObject().CompareTag("Dot")) return false;
  qe::Contact2D contact;
  contact.time = hit.fraction;
  contact.centre = hit.centroid;
  contact.otherCentre = hit.collider->worldCircle().centre;
  contact.point = hit.point;
  dot.GameOverLogic(hit.collider->gameObject(), contact);
  // A contact that did not end the game lets the landing go on.
  return m_gm.isGameOver;
}

void ShotFlights::Land(Dot* dot, int ring) {
  // Has to run while the flight is still listed, since the cast needs its stepY and StopAt moves
  // only listed dots.
  if (ContactBeforeLanding(*dot)) return;  // it never arrives
  std::erase_if(m_flights, [dot](const Flight& f) { return f.dot == dot; });
  GameManager& gm = m_gm;
  gm.playerCanShoot = true;
  // Rings 1 to 4 are passed on as 5 to 8.
  if (ring >= 1 && ring <= 4) GameLinks::Call(GameLinks::AddMissionNum, ring + 4);
  dot->Set_Dots_Scale();
  RingSlot& slot = gm.Slot(ring);
  dot->transform().SetParent(slot.transform, true);
  slot.placed.push_back(dot);
  if (SpawnManager::instance && dot->DotSprite)
    SpawnManager::instance->Create_PS(dot->transform().position(), dot->DotSprite->color);
  // The level is won by the landing of the last dot: when both queues' final dots fly
  // together, the one still in the air may yet touch a dot.
  if (gm.BottomDotsList.empty() && gm.TopDotsList.empty() && m_flights.empty() && !gm.isGameOver) gm.isSuccess = true;
  if (gm.isSuccess && !gm.isGameOver) gm.Animation_Camera_Success();
  gm.Positioning_Dots_To_Shoot();
}

}  // namespace Tamarow::Quennel2_Velloran
