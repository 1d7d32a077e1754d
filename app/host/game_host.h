#pragma once
// Assembles the engine for one run of the game: the store, the subsystems, the scene,
// and the extension points through which the game and its services plug into the
// window loop and the headless driver.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/host/host_options.h"
#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/software_renderer.h"
#include "engine/store/kv_store.h"

namespace qe {
class InputSystem;
class GraphicsSystem;
class UISystem;
class DesktopPlatform;
}  // namespace qe

namespace app {

class PlatformOverlay;
class StoreNotice;

/// A failed driver command: printed as {"error": message}.
struct CommandError {
  std::string message;
};

/// Handler of a driver command: gets the arguments after the command word; returns
/// the JSON to print, or null to print nothing. Throws CommandError on failure.
using CommandHandler = std::function<nlohmann::json(const std::vector<std::string>& args)>;

class GameHost {
 public:
  explicit GameHost(const HostOptions& options);
  ~GameHost();
  GameHost(const GameHost&) = delete;
  GameHost& operator=(const GameHost&) = delete;

  const HostOptions& options() const { return m_options; }
  qe::Engine& engine() { return *m_engine; }
  qe::KvStore& store() { return m_store; }
  qe::InputSystem& input() { return *m_input; }
  qe::GraphicsSystem& graphics() { return *m_graphics; }
  qe::UISystem& ui() { return *m_ui; }
  qe::DesktopPlatform& platform() { return *m_platform; }
  PlatformOverlay& platformOverlay() { return *m_platformOverlay; }
  qe::PxSize screen() const { return {m_options.screenWidth, m_options.screenHeight}; }
  void SetScreen(int width, int height);

  /// One frame of `dt` seconds of real time.
  void Step(double dt);
  /// A touch at pixel `px` (bottom-left origin) that begins next frame and ends the one after.
  /// Taps, pointers and keys that arrive while the application is paused are dropped, as
  /// on a phone: a paused app gets no input, and nothing is kept for the resume.
  void Tap(qe::Vec2 px);
  /// A pointer going down in window mode; a full-screen ad takes it before the game does.
  void PointerDown(int id, qe::Vec2 px);
  /// A key goes down next frame and up the one after; space also taps the screen centre.
  /// Escape (the back button) goes to a full-screen ad first, when one is on screen.
  void Key(const std::string& name);
  /// A key going down in window mode (it stays down until the key's release reaches the
  /// input); as Key, a full-screen ad takes the back button before the game does.
  void KeyDown(const std::string& name);
  void Pause(bool paused);
  /// A copy of every save kept elsewhere (the browser build's storage) was written, or
  /// not: while it is not, the store counts as not persistent and each failure after a
  /// success shows the store's notice. A damaged copy that was set aside is told once.
  void SetStoreCopyWritten(bool written);
  void ReportStoreCopyDamaged();
  bool paused() const { return m_paused; }
  /// The quit notice, then the store is saved.
  void Quit();

  /// Draws the world and the overlays into `r` (between BeginFrame and EndFrame).
  void Render(qe::Renderer& r);
  /// The current frame drawn offscreen at the screen size.
  qe::Image RenderOffscreen();

  // ---- Extension points
  /// Painted over the world in order (the UI, ad placeholders, notices).
  void AddOverlay(std::function<void(qe::Renderer&)> painter) { m_overlays.push_back(std::move(painter)); }
  /// Adds fields to the driver's `state`.
  void AddStateProvider(std::function<void(nlohmann::json&)> p) { m_stateProviders.push_back(std::move(p)); }
  /// Adds fields to the driver's `find` of one object (text, color, fill...).
  void AddInspector(std::function<void(qe::GameObject&, nlohmann::json&)> p) { m_inspectors.push_back(std::move(p)); }
  /// Registers (or replaces) a driver command.
  void SetCommand(const std::string& name, CommandHandler handler) { m_commands[name] = std::move(handler); }
  const CommandHandler* FindCommand(const std::string& name) const;
  /// Clicks the UI element at PATH: presses at its centre. Set by the UI layer.
  void SetClicker(std::function<void(const std::string& path)> c) { m_clicker = std::move(c); }
  /// Called when the host quits, before the store is saved.
  void AddQuitHook(std::function<void()> h) { m_quitHooks.push_back(std::move(h)); }

  nlohmann::json State();
  nlohmann::json Inspect(qe::GameObject& obj);
  void Click(const std::string& path);

 private:
  HostOptions m_options;
  qe::KvStore m_store;
  std::unique_ptr<qe::Engine> m_engine;
  qe::InputSystem* m_input = nullptr;
  qe::GraphicsSystem* m_graphics = nullptr;
  qe::UISystem* m_ui = nullptr;
  std::unique_ptr<qe::DesktopPlatform> m_platform;
  std::unique_ptr<PlatformOverlay> m_platformOverlay;
  std::unique_ptr<StoreNotice> m_storeNotice;
  std::unique_ptr<qe::SoftwareRenderer> m_offscreen;
  std::vector<std::function<void(qe::Renderer&)>> m_overlays;
  std::vector<std::function<void(nlohmann::json&)>> m_stateProviders;
  std::vector<std::function<void(qe::GameObject&, nlohmann::json&)>> m_inspectors;
  std::vector<std::function<void()>> m_quitHooks;
  std::map<std::string, CommandHandler> m_commands;
  std::function<void(const std::string&)> m_clicker;
  std::vector<std::function<void()>> m_afterFrame;  ///< releases of taps and keys
  bool m_quit = false;
  bool m_paused = false;
  bool m_storeCopyWritten = true;
  int m_logSink = 0;
};

}  // namespace app
