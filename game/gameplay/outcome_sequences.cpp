/*
 * Ends a level along a losing or a winning path, each entered only while isGameOver is still
 * false. Both paths block shooting, raise isGameOver and fire their start event before the closing
 * animation begins. The complete event follows from a tween callback, or at once when the camera
 * (losing) or the ring holder (winning) is absent.
 */
#include "game/gameplay/outcome_sequences.h"

#include <string>

#include "engine/graphics/camera.h"
#include "engine/tween/shortcuts.h"
#include "game/gameplay/color_manager.h"
#include "game/gameplay/game_links.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/sound.h"

namespace Tamarow::Quennel2_Velloran {

namespace {

/// Fades the camera background to `to` over `duration`.
qe::Tween FadeBackground(qe::Camera& cam, qe::Color to, float duration) {
  // The getter and setter hold the camera by reference, so it has to outlive the tween.
  return qe::TweenOn(
      cam.gameObject(), &cam, [&cam] { return cam.backgroundColor; }, [&cam](qe::Color c) { cam.backgroundColor = c; },
      to, duration);
}

}  // namespace

void OutcomeSequences::ReportStart() { GameLinks::Call(GameLinks::DataUpload, "start" + std::to_string(m_gm.levelDataNum)); }

void OutcomeSequences::ReportPass() {
  GameLinks::Call(GameLinks::SetMissionNum, 0, m_gm.levelDataNum);
  GameLinks::Call(GameLinks::SetMissionNum, 1, m_gm.levelDataNum);
  GameLinks::Call(GameLinks::SetMissionNum, 2, m_gm.levelDataNum);
  GameLinks::Call(GameLinks::AddMissionNum, 3);
  GameLinks::Call(GameLinks::AddMissionNum, kRoundsMission);
  GameLinks::Call(GameLinks::DataUpload, "level" + std::to_string(m_gm.levelDataNum));
}

void OutcomeSequences::ReportFail() { GameLinks::Call(GameLinks::DataUpload, "fail" + std::to_string(m_gm.levelDataNum)); }

void OutcomeSequences::GameOver() {
  if (m_gm.isGameOver) return;
  Fail(true, ColorManager::instance ? ColorManager::instance->FailColor : qe::Color(0.5f, 0.1f, 0.1f));
}

// Takes the losing path without counting it: FailTime, the report, the mission and the ad are left
// out, but the level still ends and the fail events fire.
void OutcomeSequences::BlackModeSwitch() {
  if (m_gm.isGameOver) return;
  Fail(false, ColorManager::instance ? ColorManager::instance->BlackMode : qe::Color::Black());
}

void OutcomeSequences::Fail(bool countAsFailure, qe::Color flash) {
  const qe::Color back = ColorManager::instance ? ColorManager::instance->BackgroundColor : qe::Color::Black();
  if (countAsFailure) {
    ++m_gm.FailTime;
    ReportFail();
    GameLinks::Call(GameLinks::AddMissionNum, kRoundsMission);  // a lost level is a round played too
    GameLinks::Call(GameLinks::RandomShowCtrl);
    if (GameLinks::AdsReady && GameLinks::AdsReady()) GameLinks::Call(GameLinks::ShowInterstitialAd);
  }
  // Has to come before the flash and the shake are created, or it would kill them as well.
  qe::KillAllTweens();
  if (Sound::instance) Sound::instance->PlayFailSound();
  m_gm.playerCanShoot = false;
  // Set before the start event fires, so a listener that calls GameOver again returns at once.
  m_gm.isGameOver = true;
  m_gm.StopAllRoutines();
  GameManager::OnFailStart.Invoke();
  qe::Camera* cam = qe::Camera::main();
  if (!cam) {
    GameManager::OnFailComplete.Invoke();
    return;
  }
  cam->backgroundColor = back;
  constexpr float step = 0.3f;
  FadeBackground(*cam, flash, step).OnComplete([cam, back] {
    // Runs when the flash ends at 0.3 s. The complete event therefore comes about 0.6 s after the
    // start, just as the fade back begins, and that fade ends near 0.9 s.
    qe::DelayedCall(step, [] { GameManager::OnFailComplete.Invoke(); }, true);
    FadeBackground(*cam, back, step).SetDelay(step);
  });
  qe::DOShakePosition(cam->transform(), step, 1.f, 10, 90.f, false, true);
}

void OutcomeSequences::Success() {
  if (m_gm.isGameOver) return;
  Win(false);
}

void OutcomeSequences::Unlock() {
  if (m_gm.isGameOver) return;
  Win(true);
}

void OutcomeSequences::Win(bool unlock) {
  const ColorManager* cm = ColorManager::instance;
  const qe::Color back = cm ? cm->BackgroundColor : qe::Color::Black();
  const qe::Color flash = cm ? (unlock ? cm->UnlockColor : cm->SuccessColor) : qe::Color::White();
  m_gm.FailTime = 0;
  ReportPass();
  // An unlock skips the rating and interstitial calls that an ordinary win makes.
  if (unlock) {
    GameLinks::Call(GameLinks::RandomAppsHide);
  } else {
    GameLinks::Call(GameLinks::RandomShowCtrl);
    GameLinks::Call(GameLinks::RateUIAutoShow);
    if (GameLinks::AdsReady && GameLinks::AdsReady()) GameLinks::Call(GameLinks::ShowInterstitialAd);
  }
  m_gm.playerCanShoot = false;
  if (Sound::instance) Sound::instance->PlayPassSound();
  m_gm.isGameOver = true;
  GameManager::OnSuccessStart.Invoke();
  constexpr float step = 0.1f;
  qe::Camera* cam = qe::Camera::main();
  if (cam) {
    cam->backgroundColor = back;
    FadeBackground(*cam, flash, step);
  }
  if (!m_gm.DotsRingHoler) {
    GameManager::OnSuccessComplete.Invoke();
    return;
  }
  qe::Transform* holder = m_gm.DotsRingHoler;
  qe::DOScale(*holder, qe::Vec3{2, 2, 2}, 4 * step).OnComplete([holder, cam, back] {
    qe::DOScale(*holder, qe::Vec3{1, 1, 1}, 4 * step).OnComplete([cam, back] {
      if (cam) FadeBackground(*cam, back, step);
    });
    // Fires at about 0.4 s, when the holder has reached scale 2. Shrinking takes another 0.4 s and
    // the background fades back after that, so listeners run while the animation is still going.
    GameManager::OnSuccessComplete.Invoke();
  });
}

}  // namespace Tamarow::Quennel2_Velloran
