#pragma once
// The rating prompt: the platform's in-app review, offered once, automatically, at the
// first win above level 10; when the review service cannot start, the game's own rating
// window opens instead, with its never button. The settings window opens the same window
// on demand, without the never button.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/platform/deferred_call.h"

namespace qe {
class GameObject;
}

namespace Tamarow::Plus {

class RateUsManger : public qe::ComponentOf<RateUsManger> {
 public:
  static inline RateUsManger* instance = nullptr;

  /// How the window opens and closes, answered by the scene that builds it: `show` blocks
  /// the board and plays the show animation, `hide` plays the hide animation (whose end
  /// unblocks the board), `isShown` tells whether the window is up.
  struct WindowHooks {
    std::function<void()> show;
    std::function<void()> hide;
    std::function<bool()> isShown;
  };

  qe::GameObject* RateUI = nullptr;
  qe::GameObject* NeverBtn = nullptr;
  qe::GameObject* CloseBtn = nullptr;
  int num = 0;       ///< copy of "AutoShowRate": non-zero once the automatic prompt is used up
  std::string Link;  ///< the store address for rating the game
  WindowHooks window;

  RateUsManger();
  RateUsManger(const RateUsManger& other);

  /// At every won level: the automatic prompt, once, at the first win above level 10.
  void RateUIAutoShow();
  void RateUIShow();
  void RateUIHide();
  /// The never button: the automatic prompt is used up for good; the window closes.
  void NeverShow();
  /// The rate button: the store page opens; the automatic prompt is used up.
  void OpenUrl();
  /// The in-app review, on demand.
  void OpenReview();
  bool IsShown() const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnCloned(const qe::CloneMap& map) override;

 private:
  void ReviewRequested(bool ok, const std::string& error);
  qe::LifeToken m_life;
};

}  // namespace Tamarow::Plus
