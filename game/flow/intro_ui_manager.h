#pragma once
// The intro menu and level navigation for the whole game: which level is played next,
// storing it as the last played level, and raising the create-game event that builds it.
// After a level ends it moves on by itself: next level after a success, the same level
// after a failure, with a sideways camera move.
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/tween/tween.h"

namespace qe {
class Button;
class GameObject;
class UIText;
}  // namespace qe

namespace Tamarow::Quennel2_Velloran {

class IntroUIManager : public qe::ComponentOf<IntroUIManager> {
 public:
  static inline IntroUIManager* instance = nullptr;
  /// The create-game event (one 32-bit level number): the board subscribes to it.
  static qe::Event<int>& OnCreateGame();

  std::string facebookApp;
  std::string facebookAddress;
  qe::UIText* m_levelText = nullptr;
  qe::GameObject* IntroMenuGO = nullptr;
  qe::Button* buttonLikeIntro = nullptr;
  qe::Button* buttonRateIntro = nullptr;
  qe::Button* buttonShareIntro = nullptr;
  qe::Button* buttonTwitterIntro = nullptr;
  qe::Button* buttonSoundIntro = nullptr;
  qe::Button* buttonPlayIntro = nullptr;
  std::string rateAddress;
  std::string twitterAddress;

  /// "LevelUnlocked", default 1; never below 1.
  int maxLevel() const;
  /// "LastPlayed", default 1; never below 1.
  int lastLevel() const;

  void StartTheGame();
  void PlayLevel(int level);
  void PlayNextLevel();
  void ReplayCurrentLevel(int level);
  void OnClickedButtonPreviousLevel();
  void PassLevel();
  void OnClickedOpenLanguage();
  void SetLevelText(int level);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void SetButtons();
  void OnClickedSound();
  void OnClickedLike();
  void OnClickedShare();
  void OnClickedRate();
  void OnClickedTwitter();
  void ShowSoundIcons(bool on);
  /// Slides the camera out to `outX`, rebuilds `target` from the other side, and slides back.
  void Transition(float outX, int target);
  /// The level the next transition counts from: the stored one, or the one a running
  /// transition is heading for.
  int NavigationBase() const;
  qe::Routine PlayAfterAFrame();
  bool m_buttonsWired = false;
  qe::Tween m_cameraMove;   ///< the running camera move of a transition
  int m_pendingTarget = 0;  ///< the level the camera is heading for, until it is built
};

/// The intro menu object: hides and shows its panel.
class IntroMenu : public qe::ComponentOf<IntroMenu> {
 public:
  static inline IntroMenu* instance = nullptr;
  qe::GameObject* UI = nullptr;

  void PlayAnimationIntroToGame(const std::function<void()>& callback);
  void PlayAnimationGameToIntro(const std::function<void()>& callback);
  void Awake() override { instance = this; }
  /// While shown, the menu keeps taps off the board behind it.
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
};

/// Turns its object clockwise, a full turn every 10 s, for ever.
class RotateIntroButtons : public qe::ComponentOf<RotateIntroButtons> {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Spin();
  qe::Tween m_start;
};

}  // namespace Tamarow::Quennel2_Velloran
