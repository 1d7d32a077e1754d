/*
 * Turns the manager's current level record into a playable board. Build picks the colours, puts
 * standing dots on the rings, fills the two queues, lays them out for the screen, then sets up the
 * fans and ring circles and starts the rotations. The builder works on the GameManager's own lists
 * and ring slots and keeps only the queue places and the view they were laid out in. The steps
 * depend on each other: the first queued dot supplies the dot size that the layout and the ring
 * width use. Build adds to the lists without emptying them, so earlier dots must be cleared first.
 */
#include "game/gameplay/board_builder.h"

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/input/input_system.h"
#include "engine/tween/shortcuts.h"
#include "game/gameplay/camera_size_manager.h"
#include "game/gameplay/color_manager.h"
#include "game/gameplay/dot.h"
#include "game/gameplay/fans_manager.h"
#include "game/gameplay/game_links.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/queue_layout.h"
#include "game/gameplay/ring.h"
#include "game/gameplay/spawn_manager.h"

namespace Tamarow::Quennel2_Velloran {

namespace {
// Counts as 0 without a ColorManager too, so a caller that stops at 0 may use the instance
// afterwards.
int PaletteSize() { return ColorManager::instance ? static_cast<int>(ColorManager::instance->DotColors.size()) : 0; }
}  // namespace

void BoardBuilder::Build() {
  GameManager& gm = m_gm;
  const Level& level = gm.LEVEL;
  if (gm.DotsRingHoler) gm.DotsRingHoler->SetLocalScale({1, 1, 1});
  const int bottom = level.bottomTotal();
  const int top = level.topTotal();
  // Only queued dots count towards the centre number; those already standing on the rings do not.
  gm.CoreNum = bottom + top;
  if (gm.BottomLine) gm.BottomLine->SetActive(bottom != 0);
  if (gm.TopLine) gm.TopLine->SetActive(top != 0);
  gm.Set_Center_Ball_Num(gm.CoreNum);
  // Chosen before any dot, fan or ring is set up, because their colours count from it.
  gm.ThemeColorID = qe::SharedRandom().Range(0, PaletteSize());
  SetColorNum();
  CreateDotsOnCore();
  CreateQueues();
  PositionQueues();
  if (FansManager* fans = FansManager::instance) {
    fans->leftFan = level.leftFan;
    fans->rightFan = level.rightFan;
    fans->topFan = level.topFan;
    fans->bottomFan = level.bottomFan;
    fans->look = gm.Look();
    fans->Reset_Fans();
  }
  // Has to follow CreateQueues, since the ring width is a tenth of the dot size measured there.
  SetAllRings();
  // LaunchRotation multiplies this into its target angle, so it must be drawn before the first
  // launch.
  gm.RotateNum = qe::SharedRandom().Range(360, 500);
  for (int k = 1; k <= 4; ++k) LaunchRotation(k);
}

void BoardBuilder::SetColorNum() {
  const int n = PaletteSize();
  if (n == 0) return;
  m_gm.PSNum = qe::SharedRandom().Range(0, n - 1);
  ColorManager::instance->PSNum = m_gm.PSNum;
  if (!m_gm.CoreBall) return;
  if (auto* sprite = m_gm.CoreBall->gameObject().GetComponentInChildren<qe::SpriteRenderer>(true))
    sprite->color = m_gm.isBlackMode ? ColorManager::instance->BlackMode : ColorManager::instance->Palette(m_gm.PSNum);
}

// The placed lists are emptied first, so they hold no pointers to pooled dots. They are emptied
// even when there is no Recover to take the dots back. The two queue lists are not touched here.
void BoardBuilder::DespawnAll() {
  for (RingSlot& r : m_gm.Rings) {
    r.placed.clear();
    r.placed.reserve(32);  // a full ring, so that landing shots do not grow the list
  }
  if (!Recover::Instance) return;
  for (qe::GameObject* o : m_gm.gameObject().engine().FindGameObjectsWithTag("Dot")) Recover::Instance->SetInPool(*o);
}

// Each dot is created at the same world point straight below the centre, and the turn made before
// it moves the earlier dots out of the way. Four dots stand at turns of 0, 90, 180 and 270
// degrees. A ring with no dots skips the loop, so nothing is divided by zero.
void BoardBuilder::CreateDotsOnCore() {
  for (int k = 1; k <= 4; ++k) {
    const int n = m_gm.LEVEL.onCenter(k);
    // Ring 2 spreads its own dots; the others are spread by turning the whole board.
    qe::Transform* turner = k == 2 ? m_gm.Slot(2).transform : m_gm.DotsRingHoler;
    for (int i = 0; i < n; ++i) {
      if (turner) turner->SetEulerZ(static_cast<float>(i) * 360.f / static_cast<float>(n));
      CreateStandingDot(k);
    }
  }
}

void BoardBuilder::CreateStandingDot(int ring) {
  if (!SpawnManager::instance) return;
  qe::GameObject* obj = SpawnManager::instance->Spawn_Dot_Prefab();
  if (!obj) return;
  RingSlot& slot = m_gm.Slot(ring);
  obj->transform().SetPosition({0, m_gm.CoreDisplacement - slot.radius, 0});
  // Keeps the world position, so the dot stays at the bottom point whatever angle the ring has by
  // now. Its own angle is then set back to 0.
  obj->transform().SetParent(slot.transform, true);
  obj->transform().SetEulerZ(0);
  if (Dot* dot = obj->GetComponent<Dot>()) {
    dot->look = m_gm.Look();
    dot->Set_Dots_Scale();
    dot->Set_Ring_ID(ring);
    dot->Set_Dots_Num(0);
    dot->Set_Can_Hit();
    dot->isTopLine = false;
    slot.placed.push_back(dot);
  }
  // Activated last, when ring, look and number are already in place.
  obj->SetActive(true);
}

void BoardBuilder::CreateQueuedDot(int index, bool top) {
  if (!SpawnManager::instance) return;
  qe::GameObject* obj = SpawnManager::instance->Spawn_Dot_Prefab();
  Dot* dot = obj ? obj->GetComponent<Dot>() : nullptr;
  if (!dot) return;
  dot->look = m_gm.Look();
  dot->isTopLine = top;
  // Measured once, from the first queued dot whose sprite is known, with a tenth added to the
  // width as spacing. Later dots and levels reuse the value.
  if (m_gm.sizeDot == 0 && dot->DotSprite) m_gm.sizeDot = dot->DotSprite->boundsSize().x * 1.1f;
  obj->transform().SetParent(top ? m_gm.TopDotsListHolder : m_gm.BottomDotsListHolder, true);
  dot->Set_Dots_Num(index + 1);
  dot->Set_Cannot_Hit();
  (top ? m_gm.TopDotsList : m_gm.BottomDotsList).push_back(dot);
  obj->SetActive(true);
}

// Gives each queued dot its ring. Shares of 3, 0, 2 and 1 send positions 0 to 2 to ring 1, 3 and 4
// to ring 3, and 5 to ring 4. A random level shuffles which dots receive these positions, so the
// number of dots per ring stays the same.
void BoardBuilder::AssignRings(std::vector<Dot*>& queue, bool top) {
  const Level::Count kind = top ? Level::Count::TopLine : Level::Count::BottomLine;
  const int n = static_cast<int>(queue.size());
  // Queue position p goes to the ring whose share of the queue covers it.
  auto ringOf = [&](int p) {
    int end = 0;
    for (int k = 1; k <= 4; ++k) {
      const int share = m_gm.LEVEL.count(kind, k);
      end += share;
      if (share != 0 && p < end) return k;
    }
    // The position lies past all the shares; the caller then leaves the dot's ring as it was.
    return 0;
  };
  std::vector<int> perm;
  if (m_gm.LEVEL.isRandom && n > 0) {
    std::vector<bool> drawn(static_cast<std::size_t>(n), false);
    // Draws again whenever a number repeats, so every index ends up in the list exactly once. Ten
    // dots take about 29 draws on average.
    while (static_cast<int>(perm.size()) < n) {
      const int v = qe::SharedRandom().Range(0, n);
      if (!drawn[static_cast<std::size_t>(v)]) {
        drawn[static_cast<std::size_t>(v)] = true;
        perm.push_back(v);
      }
    }
  }
  for (int p = 0; p < n; ++p) {
    // With the order 2, 0, 1 and shares of 2 and 1, dots 2 and 0 go to ring 1 and dot 1 to ring 2.
    Dot* d = queue[static_cast<std::size_t>(perm.empty() ? p : perm[static_cast<std::size_t>(p)])];
    const int ring = ringOf(p);
    if (ring != 0) d->Set_Ring_ID(ring);
    if (m_gm.isBlackMode) d->Set_Dots_Num(1);
  }
}

// Both queues must be complete before rings are assigned, because the shuffle runs over the whole
// list.
void BoardBuilder::CreateQueues() {
  for (int i = 0; i < m_gm.LEVEL.bottomTotal(); ++i) CreateQueuedDot(i, false);
  for (int i = 0; i < m_gm.LEVEL.topTotal(); ++i) CreateQueuedDot(i, true);
  AssignRings(m_gm.BottomDotsList, false);
  AssignRings(m_gm.TopDotsList, true);
}

ViewRect BoardBuilder::CurrentQueueView() const {
  // The camera's height is the one it takes for this screen, which a level built before
  // the first frame has not seen yet; its centre is where it rests, as a level built
  // while the camera slides in from the side would otherwise fit its queues to a view
  // half a screen away.
  const auto* input = m_gm.gameObject().engine().GetSystem<qe::InputSystem>();
  const qe::Vec2 screen = input ? input->screenSize() : qe::Vec2{1080, 1920};
  const float halfHeight = CameraSizeManager::SizeFor(static_cast<int>(screen.x), static_cast<int>(screen.y));
  const int banner = GameLinks::BannerHeightPixels ? GameLinks::BannerHeightPixels() : 0;
  return QueueView(CameraSizeManager::kRestCentre, halfHeight, screen, banner);
}

// When the view is unchanged this only compares, so running moves are not restarted.
void BoardBuilder::RelayQueuesIfViewChanged() {
  if (m_gm.BottomDotsList.empty() && m_gm.TopDotsList.empty()) return;
  if (!(CurrentQueueView() == m_laidOutIn)) PositionQueues();
}

void BoardBuilder::PositionQueues() {
  const ViewRect view = CurrentQueueView();
  m_laidOutIn = view;
  auto place = [&](std::vector<Dot*>& queue, qe::Vec2 head, bool downRight) {
    QueueSlots(static_cast<int>(queue.size()), m_gm.sizeDot, head, downRight, view, m_slots);
    for (std::size_t i = 0; i < queue.size(); ++i) {
      Dot* d = queue[i];
      // Ends an earlier move first, so that two tweens do not pull the dot to different places.
      qe::DOKill(d->transform());
      d->Set_Dots_Scale();
      qe::DOMove(d->transform(), {m_slots[i].x, m_slots[i].y, 0}, 0.2f);
      d->Set_Cannot_Hit();
    }
  };
  // The two heads mirror each other about the origin: with CoreDisplacement at -7 they lie at y
  // -13 and 13. The slot buffer is shared, so each queue is placed fully before the next.
  place(m_gm.BottomDotsList, {0, m_gm.CoreDisplacement - 6}, true);
  place(m_gm.TopDotsList, {0, 6 - m_gm.CoreDisplacement}, false);
}

void BoardBuilder::SetAllRings() {
  const ColorManager* cm = ColorManager::instance;
  for (int k = 1; k <= 4; ++k) {
    Ring* r = m_gm.Slot(k).ring;
    if (!r) continue;
    r->ringR = kRingRadii[static_cast<std::size_t>(k - 1)];
    // Neighbouring rings are two palette steps apart. The index can pass the palette's end: theme
    // 8 and ring 4 ask for 16, so Palette has to accept that.
    if (cm) r->ringColor = m_gm.isBlackMode ? cm->BlackMode : cm->Palette(m_gm.ThemeColorID + 2 * k);
    r->ringWidth = m_gm.sizeDot / 10.f;
    r->Re_Set_Ring();
    const Level& l = m_gm.LEVEL;
    // Hides only the drawn circle of a ring that no dot of the level uses; the slot's transform is
    // a separate object.
    r->gameObject().SetActive(l.onCenter(k) + l.bottomLine(k) + l.topLine(k) != 0);
  }
}

void BoardBuilder::LaunchRotation(int ring) {
  RingSlot& slot = m_gm.Slot(ring);
  qe::Sequence& seq = slot.rotation;
  // A ring has one rotation at a time. The old one is stopped even if there is no transform to
  // start a new one on.
  if (seq.IsActive()) seq.Kill();
  qe::Transform* t = slot.transform;
  if (!t) return;
  const Level& l = m_gm.LEVEL;
  const float sign = ring % 2 == 1 ? 1.f : -1.f;  // rings 1 and 3 one way, 2 and 4 the other
  // With z at 1 and RotateNum at 400, rings 1 and 3 get 400 and rings 2 and 4 get -400.
  const float target = sign * l.rotateVector().z * static_cast<float>(m_gm.RotateNum);
  seq = qe::NewSequence();
  seq.Append(qe::DORotate(*t, target, l.rotateDelay).SetEase(l.rotateEase));
  const bool incremental = l.rotateLoopType == LevelLoopType::Incremental;
  seq.SetLoops(incremental ? 1 : 2, l.rotateLoopType);
  // The callback holds this builder, so the builder must outlive the rotations.
  seq.OnStepComplete([this, ring] { LaunchRotation(ring); });
  seq.Play();
}

}  // namespace Tamarow::Quennel2_Velloran
