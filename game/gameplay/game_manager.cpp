/*
 * Runs one board from level request to taps, handing the building, the shots and the outcome
 * reports to the three parts it owns. A request on the create-game event clears the previous
 * board, loads the folded level's record and builds from it. Taps then send dots off from the
 * queues, and dot contacts go to the shot part. The flags isGameOver and playerCanShoot gate every
 * tap, so they open only after a build has finished.
 */
#include "game/gameplay/game_manager.h"

#include <stdexcept>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/graphics/camera.h"
#include "engine/store/active_store.h"
#include "game/gameplay/camera_size_manager.h"
#include "game/gameplay/color_manager.h"
#include "game/gameplay/dot.h"
#include "game/gameplay/game_events.h"
#include "game/gameplay/game_links.h"
#include "game/gameplay/input_touch.h"
#include "game/gameplay/level_manager.h"
#include "services/game_keys.h"

namespace Tamarow::Quennel2_Velloran {

void GameManager::StartOnce() {
  if (m_startDone) return;
  m_startDone = true;
  // The tween library needs no set-up of its own here: the engine added it at start.
  isBlackMode = qe::ActiveStore().GetInt(Plus::GameKeys::Black, 0) != 0;
  isGameOver = true;
  BottomDotsList.clear();
  TopDotsList.clear();
  if (qe::Camera* cam = qe::Camera::main())
    cam->transform().SetPosition({CameraSizeManager::kRestCentre.x, CameraSizeManager::kRestCentre.y, -10});
  // With the holder at y = 2 this gives -5; without a holder it gives -7, the field's own default.
  CoreDisplacement = (CoreObjHolder ? CoreObjHolder->position().y : 0.f) - 7.f;
  for (RingSlot& r : Rings)
    if (r.rotation.IsActive()) r.rotation.Kill();
}

void GameManager::OnEnable() {
  // The handlers capture this manager, so each subscription carries it as owner and OnDisable can
  // remove them all by that key before the pointer goes stale.
  InputTouch::OnTouchScreen.Subscribe([this](qe::Vec2 p) { OnTouch(p); }, this);
  GameEvents::OnCreateGame.Subscribe([this](int level) { CreateNewGame(level); }, this);
  Dot::OnTouchedDot.Subscribe([this](Dot& d, qe::GameObject& o, const qe::Contact2D& c) { m_shots.Touched(d, o, c); },
                              this);
}

void GameManager::OnDisable() {
  InputTouch::OnTouchScreen.UnsubscribeOwner(this);
  GameEvents::OnCreateGame.UnsubscribeOwner(this);
  Dot::OnTouchedDot.UnsubscribeOwner(this);
}

void GameManager::OnDestroy() {
  // A newer manager may already have taken the static pointer in its Awake; the test keeps this
  // one from clearing it.
  if (instance == this) instance = nullptr;
  // The reasons this manager holds go with it: a later board starts with none.
  TapGate::Set(TapGate::Reason::ButtonTap, false);
  TapGate::Set(TapGate::Reason::Paused, false);
}

void GameManager::OnApplicationPause(bool paused) {
  qe::Engine& e = gameObject().engine();
  TapGate::Set(TapGate::Reason::Paused, paused);
  if (paused) {
    e.time().timeScale = 0;
  } else {
    e.time().timeScale = 1;
    e.time().targetFrameRate = 60;
  }
}

void GameManager::OnApplicationQuit() { qe::ActiveStore().Save(); }

// Points the copied scene references at the clone's own objects, so that a cloned manager does not
// drive the source's rings and queues.
void GameManager::OnCloned(const qe::CloneMap& map) {
  CoreNumTxt = map.Map(CoreNumTxt);
  for (qe::Transform** t :
       {&DotsRingHoler, &CoreBall, &CoreObjHolder, &TopDotsListHolder, &BottomDotsListHolder, &PSParent})
    *t = map.Map(*t);
  TopLine = map.Map(TopLine);
  BottomLine = map.Map(BottomLine);
  for (RingSlot& r : Rings) {
    r.transform = map.Map(r.transform);
    r.ring = map.Map(r.ring);
  }
}

void GameManager::CreateNewGame(int level) {
  StartOnce();
  levelDataNum = level;
  for (std::size_t k = 0; k < Rings.size(); ++k) Rings[k].radius = kRingOffsets[k];
  // Runs while levelDataNum is already new but m_level and LEVEL still hold the previous game.
  Level_Data_start();
  // Shut before anything is cleared, so both early returns below leave a board that ignores taps.
  isGameOver = true;
  playerCanShoot = false;
  qe::Engine& engine = gameObject().engine();
  engine.time().targetFrameRate = 60;
  engine.time().timeScale = 1;
  if (qe::Camera* cam = qe::Camera::main(); cam && ColorManager::instance)
    cam->backgroundColor = ColorManager::instance->BackgroundColor;
  m_level = FoldLevel(level);
  StopAllRoutines();
  DespawnAll();
  m_shots.Clear();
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
  m_board.Build();
  isGameOver = false;
  playerCanShoot = true;
  isSuccess = false;
  // The link is tested before the call because an empty std::function throws, and Call returns
  // nothing to read. With ads ready, FailTime 5 shows the lock button and 4 hides it.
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

void GameManager::OnTouch(qe::Vec2 /*touchPos*/) {
  // The tap gate (the relay) already dropped taps that were not for the board.
  if (isGameOver || !playerCanShoot) return;
  // One tap shoots the front dot of both queues; an empty queue is passed over.
  if (!BottomDotsList.empty()) Shoot_First_Dot(BottomDotsList[0]);
  if (!TopDotsList.empty()) Shoot_First_Dot(TopDotsList[0]);
}

}  // namespace Tamarow::Quennel2_Velloran
