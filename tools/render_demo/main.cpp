// render-demo: draws a board-like picture in software to a PNG and, with --window, in
// an SDL window for a few seconds, to check the two backends by eye.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/render/png_writer.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/sdl_window.h"
#include "engine/render/software_renderer.h"
#include "tools/render_demo/board_picture.h"

namespace {

// Settings that Parse overwrites one by one, so an option left out keeps the value here.
// PrintUsage repeats these defaults as text, and the two have to be changed together.
struct Options {
  int width = 1080;
  int height = 1920;
  std::string out = "render_demo.png";
  bool window = false;
  float seconds = 3.0f;
  std::string windowOut = "render_demo_window.png";
};

void PrintUsage() {
  std::puts(
      "usage: render-demo [--size WxH] [--out FILE] [--window [SECONDS]] [--window-out FILE]\n"
      "  --size WxH        picture size in pixels (default 1080x1920)\n"
      "  --out FILE        PNG of the software backend (default render_demo.png)\n"
      "  --window [S]      also show the picture in a window for S seconds (default 3)\n"
      "  --window-out FILE PNG read back from the window's last frame (default render_demo_window.png)");
}

// Walks the arguments once and takes a value by advancing i past it. An option that needs a value
// but comes last fails its hasValue test, falls through to the final branch and is reported as
// incomplete.
bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--size" && hasValue) {
      // Both numbers must convert and lie in 1 to 16384. The increment happens inside the call, so
      // argv[i] in the message below is already the rejected value.
      if (std::sscanf(argv[++i], "%dx%d", &o.width, &o.height) != 2 || o.width <= 0 || o.height <= 0 ||
          o.width > 16384 || o.height > 16384) {
        std::fprintf(stderr, "render-demo: bad size '%s', expected WxH such as 1080x1920\n", argv[i]);
        return false;
      }
    } else if (a == "--out" && hasValue) {
      o.out = argv[++i];
    } else if (a == "--window-out" && hasValue) {
      o.windowOut = argv[++i];
    } else if (a == "--window") {
      o.window = true;
      // The seconds are optional: the next argument is taken only when it does not begin with '-'.
      // "--window --out a.png" therefore keeps 3 seconds and still sees --out.
      if (hasValue && argv[i + 1][0] != '-') o.seconds = std::strtof(argv[++i], nullptr);
    } else if (a == "--help" || a == "-h") {
      PrintUsage();
      std::exit(0);
    } else {
      std::fprintf(stderr, "render-demo: unknown or incomplete option '%s'\n", a.c_str());
      PrintUsage();
      return false;
    }
  }
  return true;
}

int RunWindow(const Options& o) {
  // The picture size in points, shrunk to fit the screen; the drawable follows the screen's DPI.
  int w = o.width, h = o.height;
  // Video is started just to ask for the screen size before the window exists, and the quit below
  // balances it. If either query fails, the requested size is used unchanged.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
    SDL_Rect bounds;
    if (SDL_GetDisplayUsableBounds(0, &bounds) == 0 && bounds.w > 0 && bounds.h > 0) {
      // One factor for both sides keeps the proportions, and the 1.0 stops small pictures from
      // being enlarged. For 1080x1920 on a usable area of 1920x960, k is min(1, 1.78, 0.5) = 0.5,
      // giving 540x960.
      const double k = std::min({1.0, static_cast<double>(bounds.w) / w, static_cast<double>(bounds.h) / h});
      w = std::max(1, static_cast<int>(w * k));
      h = std::max(1, static_cast<int>(h * k));
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  auto window = qe::SdlWindow::Create({"render-demo", w, h, true, false});
  if (!window) return 1;
  qe::SdlRenderer renderer(*window);
  const Uint64 start = SDL_GetTicks64();
  bool running = true;
  int frames = 0;
  qe::Image last;
  while (running) {
    for (const qe::WindowEvent& e : window->PollEvents()) {
      if (e.kind == qe::WindowEvent::Quit || (e.kind == qe::WindowEvent::KeyDown && e.key == "escape")) running = false;
    }
    const float t = (SDL_GetTicks64() - start) / 1000.0f;
    // Clearing the flag does not leave the loop body, so this pass still draws the final frame
    // that is read back below. With 0 seconds, one frame is drawn.
    if (t >= o.seconds) running = false;
    if (window->IsMinimized()) {
      // A minimized window draws nothing and sleeps instead of spinning. If the time runs out in
      // this state, last stays empty and no window PNG is written.
      SDL_Delay(50);
      continue;
    }
    qe::demo::DrawBoard(renderer, t);
    // Read between drawing and EndFrame, because SDL does not promise the back buffer's contents
    // after a present.
    if (!running) last = renderer.ReadPixels();
    renderer.EndFrame();
    ++frames;
  }
  qe::LogInfo("render-demo: {} frames in {:.1f} s", frames, o.seconds);
  if (!last.Empty() && qe::WritePng(last, o.windowOut)) qe::LogInfo("render-demo: wrote {}", o.windowOut);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!Parse(argc, argv, o)) return 2;
  qe::SoftwareRenderer soft(o.width, o.height);
  qe::demo::DrawBoard(soft, 0.0f);
  soft.EndFrame();
  // The software PNG is written before any window opens, so it exists even when RunWindow fails.
  // Exit status 2 means bad arguments, 1 a failed write or window.
  if (!qe::WritePng(soft.Target(), o.out)) return 1;
  qe::LogInfo("render-demo: wrote {} ({}x{})", o.out, o.width, o.height);
  return o.window ? RunWindow(o) : 0;
}
