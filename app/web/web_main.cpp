// The game in a browser page: the same host as the desktop, with the page's canvas,
// Web Audio, pointer input and the browser's storage. The headless driver's protocol is
// reachable from JavaScript as window.quennel.command(LINE) only in a page opened for
// tests (the page sets Module.quennelDriver); a player's page has no driver.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>

#include "app/host/game_host.h"
#include "app/host/game_setup.h"
#include "app/host/headless_driver.h"
#include "app/web/browser_store.h"
#include "engine/core/content_root.h"
#include "engine/core/journal.h"
#include "engine/core/log.h"
#include "engine/graphics/camera.h"
#include "engine/input/input_system.h"
#include "engine/render/web_renderer.h"

namespace {

using nlohmann::json;

// Where the preloaded content and the store live in the module's file system.
constexpr const char* kDataDir = "/data";

struct WebApp {
  std::unique_ptr<app::GameHost> host;
  std::unique_ptr<qe::WebRenderer> renderer;
  std::ostringstream driverOut;
  std::unique_ptr<app::HeadlessDriver> driver;
  std::string lastAnswer;
  double lastFrameMs = 0;
  bool paused = false;
  bool storeHandedOver = false;  ///< another tab took the store over: nothing is written any more
  std::uint64_t persistedSaves = 0;
  bool copyWritten = true;  ///< the last write to the browser's storage succeeded
  bool firstFrameReported = false;
};

WebApp* g_app = nullptr;

EM_JS(void, qn_page_first_frame, (), {
  if (typeof Module.onFirstFrame === 'function') Module.onFirstFrame();
});
EM_JS(int, qn_canvas_width, (), { return Module.canvas ? Module.canvas.width : 0; });
EM_JS(int, qn_canvas_height, (), { return Module.canvas ? Module.canvas.height : 0; });
EM_JS(int, qn_driver_wanted, (), { return Module.quennelDriver ? 1 : 0; });

// Writes the store's saves to the browser's storage; a refused write is told to the
// host (not persistent, the notice) and tried again at the next save.
void PersistStore(WebApp& a) {
  if (a.storeHandedOver) return;
  a.persistedSaves = a.host->store().SaveCount();
  a.copyWritten = app::PersistStoreToBrowser(a.host->store());
  a.host->SetStoreCopyWritten(a.copyWritten);
}

// Saves pending changes and writes them when there is anything the browser lacks.
void SaveAndPersist(WebApp& a) {
  a.host->store().Save();
  if (a.host->store().SaveCount() != a.persistedSaves || !a.copyWritten) PersistStore(a);
}

void Frame() {
  WebApp& a = *g_app;
  const double now = emscripten_get_now();
  const double dt = a.lastFrameMs > 0 ? (now - a.lastFrameMs) / 1000.0 : 1.0 / 60.0;
  a.lastFrameMs = now;
  // A hidden (or sideways, or handed-over) page runs no frames, but for the first: the
  // game is ready behind whatever covers it.
  if (a.paused && a.firstFrameReported) return;
  const qe::PxSize size{qn_canvas_width(), qn_canvas_height()};
  if (size.width > 0 && size.height > 0 && size != a.host->screen()) a.host->SetScreen(size.width, size.height);
  a.host->Step(std::clamp(dt, 0.0, 0.1));
  // Every save of the store reaches the browser's storage in the same frame.
  if (a.host->store().SaveCount() != a.persistedSaves) PersistStore(a);
  const qe::Camera* cam = qe::Camera::main();
  const qe::Color bg = cam ? cam->backgroundColor : qe::Color::Black();
  a.renderer->BeginFrame({bg.r, bg.g, bg.b, 1});
  a.host->Render(*a.renderer);
  a.renderer->EndFrame();
  if (!a.firstFrameReported) {
    a.firstFrameReported = true;
    qn_page_first_frame();
  }
  if (a.host->engine().quitRequested()) a.host->Quit();
}

// The page's clock runs the game: the driver's `wait` and `frames` check their
// arguments and return at once.
void ReplaceClockCommands(app::GameHost& host) {
  for (const char* name : {"wait", "frames"}) {
    const app::CommandHandler* original = host.FindCommand(name);
    if (!original) continue;
    host.SetCommand(name, [](const std::vector<std::string>& args) -> json {
      if (args.size() != 1) throw app::CommandError{"usage: wait SECONDS / frames N"};
      return nullptr;
    });
  }
}

}  // namespace

extern "C" {

/// A pointer event from the page, in canvas pixels with the origin at the bottom-left.
/// kind: 0 down, 1 move, 2 up.
EMSCRIPTEN_KEEPALIVE void qn_pointer(int kind, int id, float x, float y) {
  if (!g_app) return;
  switch (kind) {
    case 0: g_app->host->PointerDown(id, {x, y}); break;
    case 1: g_app->host->input().PointerMove(id, {x, y}); break;
    default: g_app->host->input().PointerUp(id, {x, y}); break;
  }
}

/// A key from the page by the engine's name ("escape", "space", "left" ...).
EMSCRIPTEN_KEEPALIVE void qn_key(int down, const char* name) {
  if (!g_app || !name) return;
  const std::string key = name;
  if (down && key == "space") {
    g_app->host->Tap({g_app->host->screen().width / 2.f, g_app->host->screen().height / 2.f});
  } else if (down) {
    g_app->host->input().KeyDown(key);
  } else {
    g_app->host->input().KeyUp(key);
  }
}

/// The page hid the game (1: a hidden tab, a phone held sideways, another tab took
/// over) or shows it again (0): the phone's pause and resume.
EMSCRIPTEN_KEEPALIVE void qn_pause(int hidden) {
  if (!g_app) return;
  const bool paused = hidden != 0;
  if (paused == g_app->paused) return;
  g_app->paused = paused;
  g_app->host->Pause(paused);
  if (paused) SaveAndPersist(*g_app);
  g_app->lastFrameMs = 0;  // the hidden time is not one long frame
}

/// Another tab of the game opened: this one writes its last saves and then never
/// again, so the newer tab's progress is never overwritten by this one's older copy.
EMSCRIPTEN_KEEPALIVE void qn_hand_over_store() {
  if (!g_app || g_app->storeHandedOver) return;
  SaveAndPersist(*g_app);
  g_app->storeHandedOver = true;
}

/// One driver command line; returns its answer ("" when it prints nothing). The
/// returned text stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* qn_command(const char* line) {
  if (!g_app || !g_app->driver || !line) return "";
  g_app->driverOut.str("");
  g_app->driverOut.clear();
  g_app->driver->Execute(line);
  g_app->lastAnswer = g_app->driverOut.str();
  while (!g_app->lastAnswer.empty() && g_app->lastAnswer.back() == '\n') g_app->lastAnswer.pop_back();
  return g_app->lastAnswer.c_str();
}

}  // extern "C"

int main() {
  static WebApp app;
  g_app = &app;
  qe::SetContentRoot("/content");
  app::HostOptions options;
  options.dataDir = kDataDir;
  options.screenWidth = std::max(1, qn_canvas_width());
  options.screenHeight = std::max(1, qn_canvas_height());
  options.seed = static_cast<std::uint32_t>(emscripten_get_now());
  options.deviceLanguage = app::BrowserLanguageName();
  const app::BrowserStoreStart kept = app::RestoreStoreFromBrowser(std::filesystem::path(kDataDir));

  app.renderer = std::make_unique<qe::WebRenderer>("#canvas");
  app.host = std::make_unique<app::GameHost>(options);
  if (kept == app::BrowserStoreStart::Damaged) app.host->ReportStoreCopyDamaged();
  if (kept == app::BrowserStoreStart::Unavailable) app.host->SetStoreCopyWritten(false);
  app::InstallGame(*app.host);
  if (qn_driver_wanted()) {
    app.driver = std::make_unique<app::HeadlessDriver>(*app.host, app.driverOut);
    ReplaceClockCommands(*app.host);
  }
  EM_ASM({
    if (typeof Module.onReady === 'function') Module.onReady();
  });
  emscripten_set_main_loop(Frame, 0, false);
  return 0;
}
