/*
 * Hosts a game: reads its command line, builds the engine with its systems and store, and runs it.
 * The expected order is to parse the options, construct the app, start a scene and call Run. A
 * headless run steps a fixed 1/60 s clock, may save a screenshot, and ends through Quit, which
 * saves the store. The store is a member shared through process-wide pointers, so it is installed
 * before the engine is built and withdrawn after the engine is destroyed.
 */
#include "framework/app/game_app.h"

#include <iostream>
#include <string_view>

#include "engine/audio/audio_system.h"
#include "engine/audio/open_audio_device.h"
#include "engine/core/content_root.h"
#include "engine/core/parse_number.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics_system.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_system.h"
#include "engine/render/png_writer.h"
#include "engine/render/software_renderer.h"
#include "engine/store/active_store.h"
#include "engine/store/data_dir.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_system.h"
#include "framework/core/framework_store.h"

namespace LumoraEngine {

namespace {

/// "540x960" -> {540, 960}; nullopt unless both are whole numbers from 1 to 16384.
std::optional<qe::PxSize> ParseScreen(std::string_view text) {
  const auto x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  const auto w = qe::ParseDouble(text.substr(0, x));
  const auto h = qe::ParseDouble(text.substr(x + 1));
  // The range is tested before the cast because converting a double too large for int is
  // undefined. A fraction fails the last test: 540.5 is cast to 540 and no longer matches.
  const auto whole = [](std::optional<double> v) { return v && *v >= 1 && *v <= 16384 && *v == static_cast<int>(*v); };
  if (!whole(w) || !whole(h)) return std::nullopt;
  return qe::PxSize{static_cast<int>(*w), static_cast<int>(*h)};
}

}  // namespace

std::string GameAppUsage(const std::string& program) {
  return "usage: " + program +
         " [--headless] [--seconds S] [--screenshot FILE] [--data-dir DIR] [--content-dir DIR] [--screen WxH]\n"
         "  --headless         no window: frames of 1/60 s on a simulated clock\n"
         "  --seconds S        headless: simulated seconds to run\n"
         "  --screenshot FILE  headless: the last frame as a PNG\n"
         "  --data-dir DIR     keep the store in DIR/store.sqlite3 (default: in memory)\n"
         "  --content-dir DIR  fonts, sounds and translations (default: content next to the program)\n"
         "  --screen WxH       window or headless screen size";
}

// The caller's options serve as defaults, such as the title, and are overwritten flag by flag, so
// the last use of a repeated flag wins. Both --help and a bad argument give nullopt after printing
// the usage.
std::optional<GameAppOptions> ParseGameAppOptions(int argc, char** argv, GameAppOptions options) {
  const std::string program = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "game";
  auto fail = [&](const std::string& message) -> std::optional<GameAppOptions> {
    if (!message.empty()) std::cerr << program << ": " << message << '\n';
    std::cerr << GameAppUsage(program) << '\n';
    return std::nullopt;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // A flag that needs a value but stands last matches none of the branches below and ends in the
    // final error.
    const bool hasValue = i + 1 < argc;
    if (arg == "--help") return fail("");
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--seconds" && hasValue) {
      const auto s = qe::ParseDouble(argv[++i]);
      if (!s || *s < 0 || *s > 86400) return fail("--seconds takes a number of seconds from 0 to 86400");
      options.seconds = *s;
    } else if (arg == "--screenshot" && hasValue) {
      options.screenshot = argv[++i];
    } else if (arg == "--data-dir" && hasValue) {
      options.dataDir = argv[++i];
    } else if (arg == "--content-dir" && hasValue) {
      options.contentDir = argv[++i];
    } else if (arg == "--screen" && hasValue) {
      const auto size = ParseScreen(argv[++i]);
      if (!size) return fail("--screen takes WIDTHxHEIGHT in pixels, e.g. 540x960");
      options.width = size->width;
      options.height = size->height;
    } else {
      return fail("unknown option or missing value: " + std::string(arg));
    }
  }
  return options;
}

GameApp::GameApp(GameAppOptions options) : m_options(std::move(options)) {
  // Set before the engine and its systems exist, so that content they look up is found under the
  // right folder.
  qe::SetContentRoot(m_options.contentDir.empty() ? qe::ExecutableDir() / "content" : m_options.contentDir);
  if (!m_options.dataDir.empty()) m_store.Open(qe::StoreFilePath(m_options.dataDir));  // reports its own troubles
  // Both calls hand out a pointer to the member m_store, which the destructor has to take back.
  qe::SetActiveStore(&m_store);
  FrameworkStore::Use(&m_store);

  m_engine = std::make_unique<qe::Engine>();
  // The system pointers kept here are borrowed from the engine and are valid until m_engine is
  // reset.
  m_input = &m_engine->AddSystem<qe::InputSystem>();
  m_engine->AddSystem<qe::PhysicsSystem>();
  m_graphics = &m_engine->AddSystem<qe::GraphicsSystem>();
  m_ui = &m_engine->AddSystem<qe::UISystem>(*m_engine);
  m_engine->AddSystem<qe::TweenSystem>();
  qe::AudioDeviceOptions audio;
  // A headless run still has an audio system, so game code that plays clips follows the same path.
  audio.silent = m_options.headless;
  m_audio = &m_engine->AddSystem<qe::AudioSystem>(qe::OpenAudioDevice(audio));
  // Comes after the systems are added because SetScreen uses m_input.
  SetScreen({m_options.width, m_options.height});
}

GameApp::~GameApp() {
  // The engine goes while the store is still installed, so components being destroyed can still
  // reach it. Clearing the pointers afterwards leaves none to a dead member.
  m_engine.reset();
  qe::SetActiveStore(nullptr);
  FrameworkStore::Use(nullptr);
}

void GameApp::SetScreen(qe::PxSize size) {
  m_screen = size;
  m_input->SetScreenSize({static_cast<float>(size.width), static_cast<float>(size.height)});
}

void GameApp::StartScene(std::string name, qe::Engine::SceneBuilder build) {
  // The name is copied, not moved, because the next line needs it again.
  m_engine->RegisterScene(name, std::move(build));
  m_engine->LoadSceneNow(name);
}

void GameApp::Step(double dt) { m_engine->Frame(dt); }

void GameApp::Render(qe::Renderer& r) {
  // The world is drawn first so that the UI lies on top of it.
  m_graphics->RenderWorld(r);
  m_ui->Render(r);
}

qe::Image GameApp::Screenshot() {
  const qe::Camera* cam = qe::Camera::main();
  const qe::Color bg = cam ? cam->backgroundColor : qe::Color::Black();
  // Alpha is forced to 1, so the background is opaque whatever the camera's colour holds. Without
  // a camera it is black.
  return qe::RenderOffscreenFrame(m_offscreen, m_screen, {bg.r, bg.g, bg.b, 1},
                                  [this](qe::Renderer& r) { Render(r); });
}

void GameApp::Quit() {
  if (m_quit) return;
  // Set before the handlers are notified, so one that calls Quit again returns at once. Saving
  // follows them, so values they store are kept.
  m_quit = true;
  m_engine->NotifyQuit();
  m_store.Save();  // a failure is reported by the store itself, once
}

int GameApp::Run() { return m_options.headless ? RunHeadless() : RunWindow(); }

int GameApp::RunHeadless() {
  constexpr double kFrame = 1.0 / 60;
  // Adding 0.5 rounds to the nearest frame and absorbs floating-point error: 0.03 s is 1.8 frames
  // and runs 2. With 0 seconds no frame runs.
  const auto frames = static_cast<long long>(m_options.seconds / kFrame + 0.5);
  for (long long i = 0; i < frames && !m_engine->quitRequested(); ++i) Step(kFrame);
  int rc = 0;
  // Taken before Quit, while the scene is as the last frame left it. A failed write changes the
  // exit code, but the store is still saved.
  if (!m_options.screenshot.empty() && !qe::WritePng(Screenshot(), m_options.screenshot)) {
    std::cerr << "the screenshot " << m_options.screenshot << " cannot be written\n";
    rc = 1;
  }
  Quit();
  return rc;
}

}  // namespace LumoraEngine
