// Full screen on an X server without a window manager, where SDL takes the request for
// done while the window keeps its size. Runs on a private Xvfb server; skipped where
// Xvfb is not installed (scripts/setup.sh --with-display installs it).
#include "engine/render/sdl_window.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/render/x11_window_size.h"

namespace qe {
namespace {

class XvfbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists("/usr/bin/Xvfb")) GTEST_SKIP() << "no Xvfb";
    m_display = ":" + std::to_string(200 + ::getpid() % 500);
    m_server = fork();
    if (m_server == 0) {
      execl("/usr/bin/Xvfb", "Xvfb", m_display.c_str(), "-screen", "0", "800x600x24", "-nolisten", "tcp",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    const std::string socket = "/tmp/.X11-unix/X" + m_display.substr(1);
    for (int i = 0; i < 100 && !std::filesystem::exists(socket); ++i) SDL_Delay(50);
    if (!std::filesystem::exists(socket)) GTEST_SKIP() << "Xvfb did not start";
    if (const char* old = std::getenv("DISPLAY")) m_oldDisplay = old;
    setenv("DISPLAY", m_display.c_str(), 1);
    SetLogToStderr(false);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  }
  void TearDown() override {
    window.reset();
    SDL_SetHint(SDL_HINT_VIDEODRIVER, nullptr);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, nullptr);
    SetLogToStderr(true);
    if (m_oldDisplay.empty()) {
      unsetenv("DISPLAY");
    } else {
      setenv("DISPLAY", m_oldDisplay.c_str(), 1);
    }
    if (m_server > 0) {
      kill(m_server, SIGTERM);
      waitpid(m_server, nullptr, 0);
    }
  }
  /// Polls events like the frame loop for `ms` milliseconds.
  void Poll(int ms) {
    for (int t = 0; t < ms; t += 20) {
      window->PollEvents();
      SDL_Delay(20);
    }
  }

  std::unique_ptr<SdlWindow> window;

 private:
  std::string m_display;
  std::string m_oldDisplay;
  pid_t m_server = -1;
};

TEST_F(XvfbTest, FullScreenWithoutAWindowManagerCoversTheDisplayAndGoesBack) {
  window = SdlWindow::Create({"test", 200, 300, false, false});
  ASSERT_TRUE(window) << "no window on the private X server";
  Poll(200);
  window->ToggleFullscreen();
  Poll(800);
  EXPECT_TRUE(window->IsFullscreen());
  ASSERT_TRUE(X11WindowSize(window->Handle()).has_value());
  EXPECT_EQ(*X11WindowSize(window->Handle()), (PxSize{800, 600}));  // the real window
  EXPECT_EQ(window->DrawableSize(), (PxSize{800, 600}));             // what the picture is drawn for

  window->ToggleFullscreen();
  Poll(500);
  EXPECT_FALSE(window->IsFullscreen());
  EXPECT_EQ(*X11WindowSize(window->Handle()), (PxSize{200, 300}));
  EXPECT_EQ(window->DrawableSize(), (PxSize{200, 300}));
}

}  // namespace
}  // namespace qe
