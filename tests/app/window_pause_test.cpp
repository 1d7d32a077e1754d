#include "app/host/window_pause.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using Kind = qe::WindowEvent::Kind;

TEST(WindowPauseTest, PausesWhileMinimisedOrUnfocusedAndResumesWhenNeither) {
  struct Step {
    Kind event;
    std::optional<bool> apply;  ///< what the loop hands to the game
    bool minimized;
  };
  const std::vector<Step> steps = {
      {Kind::FocusLost, true, false},     // another window in front: pause, keep drawing
      {Kind::FocusGained, false, false},  // back: resume
      {Kind::FocusLost, true, false},     // minimising loses the focus first
      {Kind::Minimized, std::nullopt, true},
      {Kind::Restored, std::nullopt, false},  // shown again but not focused yet: still paused
      {Kind::FocusGained, false, false},
      {Kind::FocusGained, std::nullopt, false},  // repeats change nothing
      {Kind::Resized, std::nullopt, false},
      {Kind::Minimized, true, true},  // minimised without a focus event
      {Kind::Restored, false, false},
  };
  app::WindowPause pause;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(pause.OnEvent(steps[i].event), steps[i].apply) << "step " << i;
    EXPECT_EQ(pause.Minimized(), steps[i].minimized) << "step " << i;
  }
}

}  // namespace
