#pragma once
// The phone's back button (Escape on desktop). Each press is counted, then the
// installed action runs. Counting windows of resetInterval seconds of game time run
// back to back from creation: two presses are a double press only inside one window.
//
//   BackButtonManager::SetActionExit("");  // once: "Press again to Quit !", twice: quit
#include <functional>
#include <string>
#include <string_view>

#include "framework/core/singleton.h"

namespace LumoraEngine {

class BackButtonManager : public DesignPatterns::Singleton<BackButtonManager> {
 public:
  /// The key the back button arrives as.
  static constexpr std::string_view kBackKey = "escape";
  static constexpr std::string_view kQuitPrompt = "Press again to Quit !";

  bool showText = false;  ///< draw `text` in a box near the bottom of the screen
  int backClickCount = 0;
  std::string text;
  float resetInterval = 5;
  double time = 0;  ///< game time at which the current window ends

  BackButtonManager() = default;
  /// A copy keeps the settings; the action belongs to the original.
  BackButtonManager(const BackButtonManager& other);

  const std::function<void()>& Action() const { return action; }

  static int GetClickCount();
  static void SetAction(std::function<void()> action);
  /// Once: the quit prompt toast; again in the same window: the application ends.
  /// Installing it starts a fresh window. `message` is not used.
  static void SetActionExit(std::string_view message);
  /// Once: `message` as a toast; again in the same window: loads the scene `level`.
  static void SetActionLoadLevel(std::string level, std::string message);
  /// Count 0 and a fresh window: for actions that handled a press themselves (closing
  /// a window, say), so that the next press starts counting again.
  static void RestartCount();
  /// The exit action's step, for actions that end in it: prompt below two presses,
  /// else quit.
  static void ExitStep();

  /// A press of the back button, as the frame step sees one.
  void Press();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void RestartWindow();
  double Now() const;
  void Draw();

  std::function<void()> action;
  bool mDrawHooked = false;
};

}  // namespace LumoraEngine
