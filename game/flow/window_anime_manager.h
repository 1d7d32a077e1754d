#pragma once
// The shared pop-up animation: the panel slides in from the left while the backdrop
// fades in, and leaves to the right while it fades out; the end of the fade-out hides
// the window and unblocks the board.
#include "engine/core/component.h"

namespace qe {
class Engine;
class GameObject;
class RectTransform;
}  // namespace qe

namespace Tamarow::Quennel2_Velloran {

class WindowAnimeManager : public qe::ComponentOf<WindowAnimeManager> {
 public:
  qe::GameObject* MainUI = nullptr;      ///< full-screen root; its image is the backdrop
  qe::RectTransform* WindowUI = nullptr;  ///< the panel (may be absent)
  float AnimeDuration = 0.35f;

  void ShowWindowAnime();
  void HideWindowAnime();
  void HideMainUI();
  /// Opening, open or closing: the backdrop is up.
  bool isShown() const;
  /// Starts the hide animation of every window of the scene whose backdrop is up (one
  /// already closing starts its fade again from where it is, so it surely ends).
  static void HideOpenWindows(qe::Engine& engine);
  void OnCloned(const qe::CloneMap& map) override {
    MainUI = map.Map(MainUI);
    WindowUI = map.Map(WindowUI);
  }
};

}  // namespace Tamarow::Quennel2_Velloran
