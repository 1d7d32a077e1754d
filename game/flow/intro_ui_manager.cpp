#include "game/flow/intro_ui_manager.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/graphics/camera.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/url_opener.h"
#include "engine/store/active_store.h"
#include "engine/tween/shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "game/flow/flow_links.h"
#include "game/flow/game_ui_manager.h"
#include "game/gameplay/camera_size_manager.h"
#include "game/gameplay/game_events.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/input_touch.h"
#include "game/gameplay/sound.h"
#include "services/data_manager.h"
#include "services/game_keys.h"

namespace Tamarow::Quennel2_Velloran {

namespace Keys = Plus::GameKeys;

qe::Event<int>& IntroUIManager::OnCreateGame() { return GameEvents::OnCreateGame; }

namespace {
/// Levels start at 1: a stored number below that (a damaged store) is read as 1.
int StoredLevel(std::string_view key) { return std::max(1, qe::ActiveStore().GetInt(key, 1)); }
}  // namespace

int IntroUIManager::maxLevel() const { return StoredLevel(Keys::LevelUnlocked); }
int IntroUIManager::lastLevel() const { return StoredLevel(Keys::LastPlayed); }

void IntroUIManager::Awake() {
  instance = this;
  gameObject().engine().time().targetFrameRate = 60;
  qe::KvStore& store = qe::ActiveStore();
  for (const char* key : {Keys::LastPlayed, Keys::LevelUnlocked}) {
    if (!store.HasKey(key)) {
      store.SetInt(key, 1);
    } else if (store.GetInt(key, 1) < 1) {
      qe::LogWarning("The stored \"{}\" was {}; levels start at 1", key, store.GetInt(key, 1));
      store.SetInt(key, 1);
    }
  }
  store.Save();
  SetButtons();
  SetLevelText(lastLevel());  // the level that play will build
  if (IntroMenuGO) IntroMenuGO->SetActive(true);
}

void IntroUIManager::OnEnable() {
  GameManager::OnSuccessComplete.Subscribe([this] { PlayNextLevel(); }, this);
  GameManager::OnFailComplete.Subscribe([this] { ReplayCurrentLevel(lastLevel()); }, this);
}

void IntroUIManager::OnDisable() {
  GameManager::OnSuccessComplete.UnsubscribeOwner(this);
  GameManager::OnFailComplete.UnsubscribeOwner(this);
}

void IntroUIManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void IntroUIManager::SetButtons() {
  if (m_buttonsWired) return;  // each button gets its handler once
  m_buttonsWired = true;
  if (buttonShareIntro) buttonShareIntro->onClick.Subscribe([this] { OnClickedShare(); }, this);
  if (buttonLikeIntro) buttonLikeIntro->onClick.Subscribe([this] { OnClickedLike(); }, this);
  if (buttonRateIntro) buttonRateIntro->onClick.Subscribe([this] { OnClickedRate(); }, this);
  if (buttonTwitterIntro) buttonTwitterIntro->onClick.Subscribe([this] { OnClickedTwitter(); }, this);
  if (buttonPlayIntro)
    buttonPlayIntro->onClick.Subscribe(
        [this] {
          StartTheGame();
          if (IntroMenu::instance) IntroMenu::instance->gameObject().SetActive(false);
          // The menu is gone before this frame's physics step relays the touch: the
          // press on play is not also a shot on the board behind. A board still blocked
          // (after the home button) relays nothing, and a mark left standing would eat
          // the player's first real tap.
          if (GameUIManager::Instance && !InputTouch::BLOCK_INPUT) GameUIManager::Instance->ISBtn();
        },
        this);
  if (buttonSoundIntro) {
    ShowSoundIcons(qe::ActiveStore().GetInt(Keys::Sound, 1) != 0);
    buttonSoundIntro->onClick.Subscribe([this] { OnClickedSound(); }, this);
  }
}

void IntroUIManager::ShowSoundIcons(bool on) {
  if (!buttonSoundIntro) return;
  qe::Transform& t = buttonSoundIntro->transform();
  if (qe::Transform* onIcon = t.GetChild(1)) onIcon->gameObject().SetActive(on);
  if (qe::Transform* offIcon = t.GetChild(2)) offIcon->gameObject().SetActive(!on);
}

void IntroUIManager::OnClickedSound() {
  qe::KvStore& store = qe::ActiveStore();
  int value = 0;
  if (store.GetInt(Keys::Sound, 1) == 1) {
    if (Sound::instance) Sound::instance->Mute();
    if (Music::instance) Music::instance->Mute();
    value = 0;
  } else {
    if (Sound::instance) Sound::instance->UnMute();
    if (Music::instance) Music::instance->UnMute();
    value = 1;
  }
  store.SetInt(Keys::Sound, value);
  ShowSoundIcons(value == 1);
  store.Save();
}

// The web form is the fallback of the app form: opened only when the system refused the
// app form (and the game was not left for it), so one press opens one page.
void IntroUIManager::OnClickedLike() {
  const double clicked = gameObject().engine().time().timeSinceLevelLoad;
  const bool opened = qe::Platform::Urls().OpenUrl(facebookApp);
  if (!opened && gameObject().engine().time().timeSinceLevelLoad - clicked <= 1.0)
    qe::Platform::Urls().OpenUrl(facebookAddress);
}

void IntroUIManager::OnClickedShare() {
  if (Plus::DataManager::instance) Plus::DataManager::instance->DataUpload("Share");
}

void IntroUIManager::OnClickedRate() { qe::Platform::Urls().OpenUrl(rateAddress); }
void IntroUIManager::OnClickedTwitter() { qe::Platform::Urls().OpenUrl(twitterAddress); }

void IntroUIManager::OnClickedOpenLanguage() { FlowLinks::Call(FlowLinks::OpenLanguage); }

void IntroUIManager::StartTheGame() { StartRoutine(PlayAfterAFrame()); }

qe::Routine IntroUIManager::PlayAfterAFrame() {
  co_await qe::NextFrame{};
  PlayLevel(lastLevel());
}

void IntroUIManager::SetLevelText(int level) {
  if (m_levelText) m_levelText->text = "Lv " + std::to_string(level);
}

void IntroUIManager::PlayLevel(int level) {
  if (level < 1) {
    // No board can be built below level 1, and a stored 0 would come back at every launch.
    qe::LogWarning("There is no level {}: playing level 1", level);
    level = 1;
  }
  SetLevelText(level);
  qe::KvStore& store = qe::ActiveStore();
  if (level > maxLevel()) store.SetInt(Keys::LevelUnlocked, level);
  store.SetInt(Keys::LastPlayed, level);
  store.Save();
  if (!OnCreateGame().Empty()) OnCreateGame().Invoke(level);
}

void IntroUIManager::Transition(float outX, int target) {
  qe::Camera* cam = qe::Camera::main();
  if (!cam) {
    PlayLevel(target);
    return;
  }
  // A press during a running transition starts over from where the camera is; the level
  // the first one was heading for is skipped, not built.
  m_cameraMove.Kill();
  m_pendingTarget = target;
  qe::Transform& t = cam->transform();
  const float y = t.position().y;
  m_cameraMove = qe::DOMove(t, {outX, y, -10}, 0.3f).OnComplete([this, cam, outX, y, target] {
    m_pendingTarget = 0;
    qe::Transform& ct = cam->transform();
    ct.SetPosition({-outX, y, -10});
    // The size the screen fit chose, not a fixed 20: a fixed size cuts the outer ring
    // off on tall phones after the first level.
    const auto* fit = cam->gameObject().GetComponent<CameraSizeManager>();
    cam->orthographicSize = fit && fit->CameraSize > 0 ? fit->CameraSize : 20.f;
    SetLevelText(target);
    PlayLevel(target);
    m_cameraMove = qe::DOMove(ct, {0, y, -10}, 0.3f);
  });
}

int IntroUIManager::NavigationBase() const {
  // While the camera is on its way out, the level it is heading for counts, so that
  // every press moves one level on. A transition cut short (every tween killed by a
  // failure) leaves no target behind.
  return m_pendingTarget > 0 && m_cameraMove.IsActive() ? m_pendingTarget : lastLevel();
}

void IntroUIManager::PlayNextLevel() {
  const int last = NavigationBase();
  Transition(50, last == std::numeric_limits<int>::max() ? last : last + 1);
}

void IntroUIManager::OnClickedButtonPreviousLevel() {
  const int target = NavigationBase() - 1;  // the base is at least 1, so this cannot wrap
  Transition(-50, target <= 0 ? 1 : target);
}

void IntroUIManager::ReplayCurrentLevel(int level) {
  qe::Camera* cam = qe::Camera::main();
  if (!cam) {
    PlayLevel(level);
    return;
  }
  qe::Transform& t = cam->transform();
  qe::DOMove(t, {0, t.position().y, -10}, 0.3f).OnComplete([this, level] { PlayLevel(level); });
}

void IntroUIManager::PassLevel() { qe::ActiveStore().SetInt(Keys::LastPlayed, 1200); }

void IntroMenu::OnEnable() { InputTouch::INTRO_MENU_SHOWN = true; }
void IntroMenu::OnDisable() { InputTouch::INTRO_MENU_SHOWN = false; }

void IntroMenu::PlayAnimationIntroToGame(const std::function<void()>& /*callback*/) {
  if (UI) UI->SetActive(false);
}

void IntroMenu::PlayAnimationGameToIntro(const std::function<void()>& /*callback*/) {
  if (UI) UI->SetActive(true);
}

void RotateIntroButtons::OnEnable() {
  m_start = qe::DelayedCall(0.1f, [this] { Spin(); });
}

void RotateIntroButtons::OnDisable() {
  m_start.Kill();
  qe::DOKill(transform());
}

void RotateIntroButtons::Spin() {
  qe::Transform& t = transform();
  qe::DOLocalRotate(t, t.localEulerZ() - 360.f, 10.f).SetEase(qe::Ease::Linear).SetLoops(-1, qe::LoopType::Incremental);
}

}  // namespace Tamarow::Quennel2_Velloran
