#include "game/gameplay/game_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_system.h"
#include "engine/store/active_store.h"
#include "engine/tween/shortcuts.h"
#include "game/gameplay/camera_size_manager.h"
#include "game/gameplay/color_manager.h"
#include "game/gameplay/dot.h"
#include "game/gameplay/fans_manager.h"
#include "game/gameplay/game_events.h"
#include "game/gameplay/game_links.h"
#include "game/gameplay/input_touch.h"
#include "game/gameplay/level_manager.h"
#include "game/gameplay/queue_layout.h"
#include "game/gameplay/ring.h"
#include "game/gameplay/sound.h"
#include "game/gameplay/spawn_manager.h"
#include "services/game_keys.h"

namespace Tamarow::Quennel2_Velloran {

namespace {

qe::Camera* MainCamera() { return qe::Camera::main(); }

/// Fades the camera background to `to` over `duration`.
qe::Tween FadeBackground(qe::Camera& cam, qe::Color to, float duration) {
  return qe::TweenOn(
      cam.gameObject(), &cam, [&cam] { return cam.backgroundColor; }, [&cam](qe::Color c) { cam.backgroundColor = c; },
      to, duration);
}

int PaletteSize() { return ColorManager::instance ? static_cast<int>(ColorManager::instance->DotColors.size()) : 0; }

}  // namespace

// ------------------------------------------------------------------ lifecycle

void GameManager::StartOnce() {
  if (m_startDone) return;
  m_startDone = true;
  // The tween library needs no set-up of its own here: the engine added it at start.
  isBlackMode = qe::ActiveStore().GetInt(Plus::GameKeys::Black, 0) != 0;
  isGameOver = true;
  BottomDotsList.clear();
  TopDotsList.clear();
  if (qe::Camera* cam = MainCamera()) cam->transform().SetPosition({0, -1, -10});
  CoreDisplacement = (CoreObjHolder ? CoreObjHolder->position().y : 0.f) - 7.f;
  for (int k = 1; k <= 4; ++k)
    if (SequenceOf(k).IsActive()) SequenceOf(k).Kill();
}

void GameManager::OnEnable() {
  InputTouch::OnTouchScreen.Subscribe([this](qe::Vec2 p) { OnTouch(p); }, this);
  GameEvents::OnCreateGame.Subscribe([this](int level) { CreateNewGame(level); }, this);
}

void GameManager::OnDisable() {
  InputTouch::OnTouchScreen.UnsubscribeOwner(this);
  GameEvents::OnCreateGame.UnsubscribeOwner(this);
}

void GameManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void GameManager::OnApplicationPause(bool paused) {
  qe::Engine& e = gameObject().engine();
  if (paused) {
    e.time().timeScale = 0;
  } else {
    e.time().timeScale = 1;
    e.time().targetFrameRate = 60;
  }
}

void GameManager::OnApplicationQuit() { qe::ActiveStore().Save(); }

void GameManager::OnCloned(const qe::CloneMap& map) {
  CoreNumTxt = map.Map(CoreNumTxt);
  for (qe::Transform** t : {&DotsRingHoler, &DotsRing1, &DotsRing2, &DotsRing3, &DotsRing4, &CoreBall, &CoreObjHolder,
                            &TopDotsListHolder, &BottomDotsListHolder, &PSParent})
    *t = map.Map(*t);
  TopLine = map.Map(TopLine);
  BottomLine = map.Map(BottomLine);
  ring1 = map.Map(ring1);
  ring2 = map.Map(ring2);
  ring3 = map.Map(ring3);
  ring4 = map.Map(ring4);
}

// ------------------------------------------------------------------ board set-up

qe::Transform* GameManager::RingTransform(int ring) const {
  switch (ring) {
    case 2: return DotsRing2;
    case 3: return DotsRing3;
    case 4: return DotsRing4;
    default: return DotsRing1;
  }
}

float GameManager::RingOffset(int ring) const {
  switch (ring) {
    case 2: return R2;
    case 3: return R3;
    case 4: return R4;
    default: return R1;
  }
}

qe::Sequence& GameManager::SequenceOf(int ring) {
  switch (ring) {
    case 2: return sequence2;
    case 3: return sequence3;
    case 4: return sequence4;
    default: return sequence1;
  }
}

void GameManager::CreateNewGame(int level) {
  StartOnce();
  levelDataNum = level;
  R1 = -2.65f;
  R2 = -0.85f;
  R3 = 0.85f;
  R4 = 2.65f;
  Level_Data_start();
  isGameOver = true;
  playerCanShoot = false;
  qe::Engine& engine = gameObject().engine();
  engine.time().targetFrameRate = 60;
  engine.time().timeScale = 1;
  if (qe::Camera* cam = MainCamera(); cam && ColorManager::instance)
    cam->backgroundColor = ColorManager::instance->BackgroundColor;
  m_level = FoldLevel(level);
  StopAllRoutines();
  DespawnAll();
  m_flights.clear();
  BottomDotsList.clear();
  TopDotsList.clear();
  if (!LevelManager::instance) {
    qe::LogError("No level table in the scene: level {} cannot be built", level);
    return;
  }
  try {
    LEVEL = LevelManager::instance->GetLevel(m_level);
  } catch (const std::out_of_range& e) {
    qe::LogError("Level {} cannot be built: {}", level, e.what());
    return;  // the board stays empty and the game over
  }
  if (DotsRingHoler) DotsRingHoler->SetLocalScale({1, 1, 1});
  const int bottom = LEVEL.bottomLine1 + LEVEL.bottomLine2 + LEVEL.bottomLine3 + LEVEL.bottomLine4;
  const int top = LEVEL.topLine1 + LEVEL.topLine2 + LEVEL.topLine3 + LEVEL.topLine4;
  CoreNum = bottom + top;
  if (BottomLine) BottomLine->SetActive(bottom != 0);
  if (TopLine) TopLine->SetActive(top != 0);
  Set_Center_Ball_Num(CoreNum);
  ThemeColorID = qe::SharedRandom().Range(0, PaletteSize());
  Set_Color_Num();
  Create_Dot_On_Core();
  Create_Dots_List();
  Positioning_Dots_To_Shoot();
  if (FansManager* fans = FansManager::instance) {
    fans->leftFan = LEVEL.leftFan;
    fans->rightFan = LEVEL.rightFan;
    fans->topFan = LEVEL.topFan;
    fans->bottomFan = LEVEL.bottomFan;
    fans->Reset_Fans();
  }
  Set_All_Ring();
  RotateNum = qe::SharedRandom().Range(360, 500);
  LaunchRotateRing1();
  LaunchRotateRing2();
  LaunchRotateRing3();
  LaunchRotateRing4();
  isGameOver = false;
  playerCanShoot = true;
  isSuccess = false;
  const bool adsReady = GameLinks::AdsReady && GameLinks::AdsReady();
  if (adsReady && FailTime >= 5) {
    GameLinks::Call(GameLinks::ShowLockBtn);
  } else {
    GameLinks::Call(GameLinks::HideLockBtn);
  }
}

void GameManager::Set_Center_Ball_Num(int num) {
  if (CoreNumTxt) CoreNumTxt->text = std::to_string(num);
}

void GameManager::Re_Set_Center_Ball_Num() {
  --CoreNum;
  Set_Center_Ball_Num(CoreNum);
}

void GameManager::Set_Color_Num() {
  const int n = PaletteSize();
  if (n == 0) return;
  PSNum = qe::SharedRandom().Range(0, n - 1);
  ColorManager::instance->PSNum = PSNum;
  if (!CoreBall) return;
  if (auto* sprite = CoreBall->gameObject().GetComponentInChildren<qe::SpriteRenderer>(true))
    sprite->color = isBlackMode ? ColorManager::instance->BlackMode : ColorManager::instance->Palette(PSNum);
}

void GameManager::DespawnAll() {
  if (!Recover::Instance) return;
  for (qe::GameObject* o : gameObject().engine().FindGameObjectsWithTag("Dot")) Recover::Instance->SetInPool(*o);
}

void GameManager::Create_Dot_On_Core() {
  for (int k = 1; k <= 4; ++k) {
    const int n = LEVEL.onCenter(k);
    qe::Transform* turner = k == 2 ? DotsRing2 : DotsRingHoler;
    for (int i = 0; i < n; ++i) {
      if (turner) turner->SetEulerZ(static_cast<float>(i) * 360.f / static_cast<float>(n));
      Create_Single_Dot_On_Center(RingTransform(k), k, 0, RingOffset(k));
    }
  }
}

void GameManager::Create_Single_Dot_On_Center(qe::Transform* transP, int RingID, int /*DotNum*/, float R) {
  if (!SpawnManager::instance) return;
  qe::GameObject* obj = SpawnManager::instance->Spawn_Dot_Prefab();
  if (!obj) return;
  obj->transform().SetPosition({0, CoreDisplacement - R, 0});
  obj->transform().SetParent(transP, true);
  obj->transform().SetEulerZ(0);
  Dot* dot = obj->GetComponent<Dot>();
  if (dot) {
    dot->Set_Dots_Scale();
    dot->Set_Ring_ID(RingID);
    dot->Set_Dots_Num(0);
    dot->Set_Can_Hit();
    dot->isTopLine = false;
  }
  obj->SetActive(true);
}

void GameManager::Creat_Dot_On_Bottom_Line(int DotsNum) {
  if (!SpawnManager::instance) return;
  qe::GameObject* obj = SpawnManager::instance->Spawn_Dot_Prefab();
  Dot* dot = obj ? obj->GetComponent<Dot>() : nullptr;
  if (!dot) return;
  dot->isTopLine = false;
  if (sizeDot == 0 && dot->DotSprite) sizeDot = dot->DotSprite->boundsSize().x * 1.1f;
  obj->transform().SetParent(BottomDotsListHolder, true);
  dot->Set_Dots_Num(DotsNum + 1);
  dot->Set_Cannot_Hit();
  BottomDotsList.push_back(dot);
  obj->SetActive(true);
}

void GameManager::Creat_Dot_On_Top_Line(int DotsNum) {
  if (!SpawnManager::instance) return;
  qe::GameObject* obj = SpawnManager::instance->Spawn_Dot_Prefab();
  Dot* dot = obj ? obj->GetComponent<Dot>() : nullptr;
  if (!dot) return;
  dot->isTopLine = true;
  if (sizeDot == 0 && dot->DotSprite) sizeDot = dot->DotSprite->boundsSize().x * 1.1f;
  obj->transform().SetParent(TopDotsListHolder, true);
  dot->Set_Dots_Num(DotsNum + 1);
  dot->Set_Cannot_Hit();
  TopDotsList.push_back(dot);
  obj->SetActive(true);
}

void GameManager::AssignRings(std::vector<Dot*>& queue, const int b[4]) {
  const int n = static_cast<int>(queue.size());
  auto ringOf = [&](int p) {
    if (b[0] != 0 && p < b[0]) return 1;
    if (b[1] != 0 && p >= b[0] && p < b[0] + b[1]) return 2;
    if (b[2] != 0 && p >= b[0] + b[1] && p < b[0] + b[1] + b[2]) return 3;
    if (b[3] != 0 && p >= b[0] + b[1] + b[2] && p < n) return 4;
    return 0;
  };
  std::vector<int> perm;
  if (LEVEL.isRandom && n > 0) {
    std::vector<bool> drawn(static_cast<std::size_t>(n), false);
    while (static_cast<int>(perm.size()) < n) {
      const int v = qe::SharedRandom().Range(0, n);
      if (!drawn[static_cast<std::size_t>(v)]) {
        drawn[static_cast<std::size_t>(v)] = true;
        perm.push_back(v);
      }
    }
  }
  for (int p = 0; p < n; ++p) {
    Dot* d = queue[static_cast<std::size_t>(perm.empty() ? p : perm[static_cast<std::size_t>(p)])];
    const int ring = ringOf(p);
    if (ring != 0) d->Set_Ring_ID(ring);
    if (isBlackMode) d->Set_Dots_Num(1);
  }
}

void GameManager::Create_Dots_List() {
  const int bottom = LEVEL.bottomLine1 + LEVEL.bottomLine2 + LEVEL.bottomLine3 + LEVEL.bottomLine4;
  const int top = LEVEL.topLine1 + LEVEL.topLine2 + LEVEL.topLine3 + LEVEL.topLine4;
  for (int i = 0; i < bottom; ++i) Creat_Dot_On_Bottom_Line(i);
  for (int i = 0; i < top; ++i) Creat_Dot_On_Top_Line(i);
  const int b[4] = {LEVEL.bottomLine1, LEVEL.bottomLine2, LEVEL.bottomLine3, LEVEL.bottomLine4};
  const int t[4] = {LEVEL.topLine1, LEVEL.topLine2, LEVEL.topLine3, LEVEL.topLine4};
  AssignRings(BottomDotsList, b);
  AssignRings(TopDotsList, t);
}

void GameManager::Positioning_Dots_To_Shoot() {
  // The queues fold where the view would cut them (see queue_layout.h).
  // The view's height is the one the camera takes for this screen at its start, which a
  // level built before the first frame has not seen yet.
  const auto* input = gameObject().engine().GetSystem<qe::InputSystem>();
  const qe::Vec2 screen = input ? input->screenSize() : qe::Vec2{1080, 1920};
  const qe::Camera* cam = MainCamera();
  const qe::Vec3 centre = cam ? cam->transform().position() : qe::Vec3{0, -1, -10};
  const ViewRect view = OrthographicView(
      {centre.x, centre.y}, CameraSizeManager::SizeFor(static_cast<int>(screen.x), static_cast<int>(screen.y)), screen);
  auto place = [&](std::vector<Dot*>& queue, qe::Vec2 head, bool downRight) {
    QueueSlots(static_cast<int>(queue.size()), sizeDot, head, downRight, view, m_slots);
    for (std::size_t i = 0; i < queue.size(); ++i) {
      Dot* d = queue[i];
      qe::DOKill(d->transform());
      d->Set_Dots_Scale();
      qe::DOMove(d->transform(), {m_slots[i].x, m_slots[i].y, 0}, 0.2f);
      d->Set_Cannot_Hit();
    }
  };
  place(BottomDotsList, {0, CoreDisplacement - 6}, true);
  place(TopDotsList, {0, 6 - CoreDisplacement}, false);
}

void GameManager::Set_All_Ring() {
  Ring* rings[4] = {ring1, ring2, ring3, ring4};
  const float radii[4] = {2.25f, 3.15f, 3.9f, 4.75f};
  const ColorManager* cm = ColorManager::instance;
  for (int k = 1; k <= 4; ++k) {
    Ring* r = rings[k - 1];
    if (!r) continue;
    r->ringR = radii[k - 1];
    if (cm) r->ringColor = isBlackMode ? cm->BlackMode : cm->Palette(ThemeColorID + 2 * k);
    r->ringWidth = sizeDot / 10.f;
    r->Re_Set_Ring();
    r->gameObject().SetActive(LEVEL.onCenter(k) + LEVEL.bottomLine(k) + LEVEL.topLine(k) != 0);
  }
}

void GameManager::LaunchRotateRing(int ring) {
  qe::Sequence& seq = SequenceOf(ring);
  if (seq.IsActive()) seq.Kill();
  qe::Transform* t = RingTransform(ring);
  if (!t) return;
  const float sign = (ring == 1 || ring == 3) ? 1.f : -1.f;
  const float target = sign * LEVEL.rotateVector().z * static_cast<float>(RotateNum);
  seq = qe::NewSequence();
  seq.Append(qe::DORotate(*t, target, LEVEL.rotateDelay).SetEase(LEVEL.rotateEase));
  const bool incremental = LEVEL.rotateLoopType == LevelLoopType::Incremental;
  seq.SetLoops(incremental ? 1 : 2, LEVEL.rotateLoopType);
  seq.OnStepComplete([this, ring] { LaunchRotateRing(ring); });
  seq.Play();
}

// ------------------------------------------------------------------ shooting

void GameManager::OnTouch(qe::Vec2 /*touchPos*/) {
  if (isButtom) {
    isButtom = false;
    return;
  }
  if (isGameOver || !playerCanShoot) return;
  if (!BottomDotsList.empty()) Shoot_First_Dot(BottomDotsList[0]);
  if (!TopDotsList.empty()) Shoot_First_Dot(TopDotsList[0]);
}

void GameManager::Shoot_First_Dot(Dot* dot) {
  if (!dot) return;
  playerCanShoot = false;
  if (Sound::instance) Sound::instance->PlayShootSound();
  auto& queue = dot->isTopLine ? TopDotsList : BottomDotsList;
  std::erase(queue, dot);
  Re_Set_Center_Ball_Num();
  Positioning_Dots_To_Shoot();
  dot->Set_Can_Hit();
  const int ring = dot->ringID;
  const float R = RingOffset(ring);
  qe::Transform* ringTransform = RingTransform(ring);
  qe::DOKill(dot->transform());
  const float startY = dot->transform().position().y;
  m_flights.push_back({dot, startY, startY});
  const float targetY = dot->isTopLine ? R - CoreDisplacement : CoreDisplacement - R;
  qe::DOMoveY(dot->transform(), targetY, 0.1f)
      .SetEase(qe::Ease::Linear)
      .OnUpdate([this, dot] {
        playerCanShoot = false;
        if (isGameOver) qe::DOKill(dot->transform());  // the flight stops where the contact happened
      })
      .OnComplete([this, dot, ring, ringTransform] { Land(dot, ring, ringTransform); });
}

void GameManager::Stop_Flight_At(Dot& dot, qe::Vec2 centre) {
  const bool flying = std::any_of(m_flights.begin(), m_flights.end(), [&dot](const Flight& f) { return f.dot == &dot; });
  if (!flying) return;
  qe::Vec3 p = dot.transform().position();
  const auto* own = dot.gameObject().GetComponent<qe::Collider2D>();
  const qe::Vec2 now = own ? own->worldCircle().centre : qe::Vec2{p.x, p.y};
  p.x += centre.x - now.x;
  p.y += centre.y - now.y;
  dot.transform().SetPosition(p);
}

void GameManager::FixedUpdate() {
  for (Flight& f : m_flights) f.stepY = f.dot->transform().position().y;
}

bool GameManager::Contact_Before_Landing(Dot& dot) {
  auto it = std::find_if(m_flights.begin(), m_flights.end(), [&dot](const Flight& f) { return f.dot == &dot; });
  auto* physics = gameObject().engine().GetSystem<qe::PhysicsSystem>();
  const auto* own = dot.gameObject().GetComponent<qe::Collider2D>();
  if (it == m_flights.end() || !physics || !own) return false;
  const qe::WorldCircle c = own->worldCircle();
  const qe::CastHit2D hit = physics->CircleCast({c.centre.x, it->stepY}, c.centre, c.radius, own, true);
  if (!hit || !hit.collider->gameObject().CompareTag("Dot")) return false;
  qe::Contact2D contact;
  contact.time = hit.fraction;
  contact.centre = hit.centroid;
  contact.otherCentre = hit.collider->worldCircle().centre;
  contact.point = hit.point;
  dot.GameOverLogic(hit.collider->gameObject(), contact);
  return isGameOver;
}

void GameManager::Land(Dot* dot, int ring, qe::Transform* ringTransform) {
  if (Contact_Before_Landing(*dot)) return;  // it never arrives
  std::erase_if(m_flights, [dot](const Flight& f) { return f.dot == dot; });
  playerCanShoot = true;
  if (ring >= 1 && ring <= 4) GameLinks::Call(GameLinks::AddMissionNum, ring + 4);
  dot->Set_Dots_Scale();
  dot->transform().SetParent(ringTransform, true);
  if (SpawnManager::instance && dot->DotSprite) SpawnManager::instance->Create_PS(dot->transform().position(), dot->DotSprite->color);
  // The level is won by the landing of the last dot: when both queues' final dots fly
  // together, the one still in the air may yet touch a dot.
  if (BottomDotsList.empty() && TopDotsList.empty() && m_flights.empty() && !isGameOver) isSuccess = true;
  if (isSuccess && !isGameOver) Animation_Camera_Success();
  Positioning_Dots_To_Shoot();
}

// ------------------------------------------------------------------ outcomes

void GameManager::Level_Data_start() { GameLinks::Call(GameLinks::DataUpload, "start" + std::to_string(levelDataNum)); }

void GameManager::Level_Data_pass() {
  GameLinks::Call(GameLinks::SetMissionNum, 0, levelDataNum);
  GameLinks::Call(GameLinks::SetMissionNum, 1, levelDataNum);
  GameLinks::Call(GameLinks::SetMissionNum, 2, levelDataNum);
  GameLinks::Call(GameLinks::AddMissionNum, 3);
  GameLinks::Call(GameLinks::DataUpload, "level" + std::to_string(levelDataNum));
}

void GameManager::Level_Data_fail() { GameLinks::Call(GameLinks::DataUpload, "fail" + std::to_string(levelDataNum)); }

void GameManager::Animation_Camera_Game_Over() {
  if (isGameOver) return;
  FailSequence(true, ColorManager::instance ? ColorManager::instance->FailColor : qe::Color(0.5f, 0.1f, 0.1f));
}

void GameManager::Animation_Camera_Blcak() {
  if (isGameOver) return;
  FailSequence(false, ColorManager::instance ? ColorManager::instance->BlackMode : qe::Color::Black());
}

void GameManager::FailSequence(bool countAsFailure, qe::Color flash) {
  const qe::Color back = ColorManager::instance ? ColorManager::instance->BackgroundColor : qe::Color::Black();
  if (countAsFailure) {
    ++FailTime;
    Level_Data_fail();
    GameLinks::Call(GameLinks::RandomShowCtrl);
    if (GameLinks::AdsReady && GameLinks::AdsReady()) GameLinks::Call(GameLinks::ShowInterstitialAd);
  }
  qe::KillAllTweens();
  if (Sound::instance) Sound::instance->PlayFailSound();
  playerCanShoot = false;
  isGameOver = true;
  StopAllRoutines();
  OnFailStart.Invoke();
  qe::Camera* cam = MainCamera();
  if (!cam) {
    OnFailComplete.Invoke();
    return;
  }
  cam->backgroundColor = back;
  constexpr float step = 0.3f;
  FadeBackground(*cam, flash, step).OnComplete([cam, back] {
    qe::DelayedCall(step, [] { OnFailComplete.Invoke(); }, true);
    FadeBackground(*cam, back, step).SetDelay(step);
  });
  qe::DOShakePosition(cam->transform(), step, 1.f, 10, 90.f, false, true);
}

void GameManager::Animation_Camera_Success() {
  if (isGameOver) return;
  SuccessSequence(false);
}

void GameManager::Animation_Camera_Unlock() {
  if (isGameOver) return;
  SuccessSequence(true);
}

void GameManager::SuccessSequence(bool unlock) {
  const ColorManager* cm = ColorManager::instance;
  const qe::Color back = cm ? cm->BackgroundColor : qe::Color::Black();
  const qe::Color flash = cm ? (unlock ? cm->UnlockColor : cm->SuccessColor) : qe::Color::White();
  FailTime = 0;
  Level_Data_pass();
  if (unlock) {
    GameLinks::Call(GameLinks::RandomAppsHide);
  } else {
    GameLinks::Call(GameLinks::RandomShowCtrl);
    GameLinks::Call(GameLinks::RateUIAutoShow);
    if (GameLinks::AdsReady && GameLinks::AdsReady()) GameLinks::Call(GameLinks::ShowInterstitialAd);
  }
  playerCanShoot = false;
  if (Sound::instance) Sound::instance->PlayPassSound();
  isGameOver = true;
  OnSuccessStart.Invoke();
  constexpr float step = 0.1f;
  qe::Camera* cam = MainCamera();
  if (cam) {
    cam->backgroundColor = back;
    FadeBackground(*cam, flash, step);
  }
  if (!DotsRingHoler) {
    OnSuccessComplete.Invoke();
    return;
  }
  qe::Transform* holder = DotsRingHoler;
  qe::DOScale(*holder, qe::Vec3{2, 2, 2}, 4 * step).OnComplete([holder, cam, back] {
    qe::DOScale(*holder, qe::Vec3{1, 1, 1}, 4 * step).OnComplete([cam, back] {
      if (cam) FadeBackground(*cam, back, step);
    });
    OnSuccessComplete.Invoke();
  });
}

}  // namespace Tamarow::Quennel2_Velloran
