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
#include <fmt/format.h>
#include <string>

#include "engine/core/log.h"
#include "engine/render/x11_window_size.h"

namespace qe {
namespace {

/// Polls events like the frame loop for `ms` milliseconds.
void Poll(SdlWindow& window, int ms) {
  for (int t = 0; t < ms; t += 20) {
    window.PollEvents();
    SDL_Delay(20);
  }
}

std::string Compare(const char* what, std::optional<PxSize> got, PxSize want) {
  if (got && *got == want) return {};
  return fmt::format("{}: {} instead of {}x{}\n", what, got ? fmt::format("{}x{}", got->width, got->height) : "none",
                     want.width, want.height);
}

/// A window's round trip to full screen and back on the 800x600 server; what went wrong, or empty.
std::string FullScreenRoundTrip() {
  SetLogToStderr(false);
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  auto window = SdlWindow::Create({"test", 200, 300, false, false});
  if (!window) return "no window on the private X server\n";
  Poll(*window, 200);
  window->ToggleFullscreen();
  Poll(*window, 800);
  std::string problems;
  if (!window->IsFullscreen()) problems += "not full screen after F11\n";
  problems += Compare("X window in full screen", X11WindowSize(window->Handle()), {800, 600});
  problems += Compare("drawable in full screen", window->DrawableSize(), {800, 600});
  window->ToggleFullscreen();
  Poll(*window, 500);
  if (window->IsFullscreen()) problems += "still full screen after the second F11\n";
  problems += Compare("X window back", X11WindowSize(window->Handle()), {200, 300});
  problems += Compare("drawable back", window->DrawableSize(), {200, 300});
  return problems;
}

TEST(XvfbTest, FullScreenWithoutAWindowManagerCoversTheDisplayAndGoesBack) {
  if (!std::filesystem::exists("/usr/bin/Xvfb")) GTEST_SKIP() << "no Xvfb";
  const std::string display = ":" + std::to_string(200 + ::getpid() % 500);
  const pid_t server = fork();
  if (server == 0) {
    execl("/usr/bin/Xvfb", "Xvfb", display.c_str(), "-screen", "0", "800x600x24", "-nolisten", "tcp",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  const std::string socket = "/tmp/.X11-unix/X" + display.substr(1);
  for (int i = 0; i < 100 && !std::filesystem::exists(socket); ++i) SDL_Delay(50);
  std::string problems = "Xvfb did not start";
  if (std::filesystem::exists(socket)) {
    // The X and desktop-bus libraries keep a little memory for the process that the leak
    // checker reports at exit: the window runs in a child that leaves without that check.
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t child = fork();
    if (child == 0) {
      close(out[0]);
      setenv("DISPLAY", display.c_str(), 1);
      const std::string result = FullScreenRoundTrip();
      if (write(out[1], result.data(), result.size()) < 0) _exit(2);
      _exit(0);
    }
    close(out[1]);
    problems.clear();
    char buffer[512];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) problems.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) problems += "the window process failed\n";
  }
  kill(server, SIGTERM);
  waitpid(server, nullptr, 0);
  EXPECT_EQ(problems, "");
}

}  // namespace
}  // namespace qe
