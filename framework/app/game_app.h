#pragma once
/// @file
/// A game's program in a few lines: the engine with the systems a game usually needs
/// (input, physics, world graphics, UI, tweens, audio), a key-value store, and a frame
/// loop that runs in a desktop window or headless on a simulated clock.
///
/// @code
/// int main(int argc, char** argv) {
///   auto options = LumoraEngine::ParseGameAppOptions(argc, argv, {.title = "My game"});
///   if (!options) return 2;
///   LumoraEngine::GameApp app(*options);
///   app.StartScene("Main", [](qe::Engine& engine) { /* build the scene */ });
///   return app.Run();
/// }
/// @endcode
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/render/image.h"
#include "engine/render/render_types.h"
#include "engine/store/kv_store.h"

namespace qe {
class AudioSystem;
class GraphicsSystem;
class InputSystem;
class Renderer;
class SoftwareRenderer;
class UISystem;
}  // namespace qe

namespace LumoraEngine {

/// How a GameApp runs. Command-line options override these (see ParseGameAppOptions).
struct GameAppOptions {
  std::string title = "Lumora game";  ///< the window's title
  int width = 540;                    ///< window size in screen points, or the headless screen in pixels
  int height = 960;
  /// No window: frames of 1/60 s on a simulated clock, a silent audio device.
  bool headless = false;
  /// Headless: how long the run lasts, in simulated seconds (it ends sooner when the game quits).
  double seconds = 5;
  /// Headless: the last frame is drawn with the software renderer into this PNG (none when empty).
  std::string screenshot{};
  /// The folder of the store file (store.sqlite3); empty: the store lives in memory only.
  std::filesystem::path dataDir{};
  /// The content folder (fonts, sounds, translations); empty: `content` next to the program.
  std::filesystem::path contentDir{};
};

/// Reads `--headless`, `--seconds S`, `--screenshot FILE`, `--data-dir DIR`,
/// `--content-dir DIR` and `--screen WxH` over `defaults`. Prints the usage and returns
/// nullopt on `--help` or a bad option (the message goes to standard error).
std::optional<GameAppOptions> ParseGameAppOptions(int argc, char** argv, GameAppOptions defaults = {});

/// The options' usage text.
std::string GameAppUsage(const std::string& program);

/// Owns the engine of one run. The store is the active store (qe::ActiveStore) and the
/// framework's store (FrameworkStore) while the app lives.
class GameApp {
 public:
  explicit GameApp(GameAppOptions options);
  ~GameApp();
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  const GameAppOptions& options() const { return m_options; }
  qe::Engine& engine() { return *m_engine; }
  qe::KvStore& store() { return m_store; }
  qe::InputSystem& input() { return *m_input; }
  qe::UISystem& ui() { return *m_ui; }
  qe::AudioSystem& audio() { return *m_audio; }
  /// The screen in pixels (the window's drawable, or the headless size).
  qe::PxSize screen() const { return m_screen; }

  /// Registers the scene `name` and builds it now (later loads of `name` build it again).
  void StartScene(std::string name, qe::Engine::SceneBuilder build);

  /// Runs frames until the game quits (a window closed, Engine::RequestQuit) or, headless,
  /// for options().seconds; then tells the components, saves the store and writes the
  /// screenshot. Returns 0, 1 when the screenshot cannot be written, 3 when no window opens.
  int Run();

  /// One frame of `dt` seconds (headless loops and tests).
  void Step(double dt);
  /// Draws the world, then the UI, into `r` (between its BeginFrame and EndFrame).
  void Render(qe::Renderer& r);
  /// The current frame drawn with the software renderer at the screen size.
  qe::Image Screenshot();
  /// The quit notice to the components (once), then the store is saved.
  void Quit();

 private:
  int RunWindow();
  int RunHeadless();
  void SetScreen(qe::PxSize size);

  GameAppOptions m_options;
  qe::KvStore m_store;
  std::unique_ptr<qe::Engine> m_engine;
  qe::InputSystem* m_input = nullptr;
  qe::GraphicsSystem* m_graphics = nullptr;
  qe::UISystem* m_ui = nullptr;
  qe::AudioSystem* m_audio = nullptr;
  std::unique_ptr<qe::SoftwareRenderer> m_offscreen;
  qe::PxSize m_screen;
  bool m_quit = false;
};

}  // namespace LumoraEngine
