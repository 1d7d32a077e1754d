#include "app/host/game_host.h"

#include <cmath>

#include "engine/core/journal.h"
#include "engine/core/log.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics_system.h"
#include "app/host/platform_overlay.h"
#include "app/host/store_notice.h"
#include "engine/input/input_system.h"
#include "engine/platform/desktop_platform.h"
#include "engine/platform/system_calls.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
#include "engine/store/active_store.h"
#include "engine/store/data_dir.h"
#include "framework/core/framework_store.h"
#include "framework/effects/image_effects.h"
#include "framework/effects/sky_layer.h"

namespace app {

GameHost::GameHost(const HostOptions& options) : m_options(options) {
  // Console lines reach the driver as `log` events; the sink comes first so that what
  // opening the store reports is seen.
  m_logSink = qe::AddLogSink([](qe::LogLevel level, std::string_view text) {
    // Lines come in play too (the ads' services log theirs): nothing is built unless the
    // journal records, and a short line is kept without allocating.
    qe::PostFixedEvent("log", {{"level", qe::LogLevelName(level)}, {"text", text}});
  });
  if (options.headless) qe::Journal::Instance().SetRecording(true);  // the driver reports from the first line
  std::filesystem::path dir = options.dataDir.empty() ? qe::DefaultDataDir() : options.dataDir;
  m_options.dataDir = dir;
  m_store.Open(qe::StoreFilePath(dir));  // reports its own troubles, once each
  qe::SetActiveStore(&m_store);
  LumoraEngine::FrameworkStore::Use(&m_store);

  qe::SharedRandom().Seed(options.seed);
  m_engine = std::make_unique<qe::Engine>();
  m_input = &m_engine->AddSystem<qe::InputSystem>();
  m_input->SetScreenSize({static_cast<float>(options.screenWidth), static_cast<float>(options.screenHeight)});
  m_graphics = &m_engine->AddSystem<qe::GraphicsSystem>();
  m_ui = &m_engine->AddSystem<qe::UISystem>(*m_engine);

  qe::DesktopPlatformOptions platform;
  platform.dataDir = dir;
  platform.headless = options.headless;
  platform.deviceLanguage = options.deviceLanguage;
  platform.screenWidth = options.screenWidth;
  platform.screenHeight = options.screenHeight;
  m_platform = std::make_unique<qe::DesktopPlatform>(m_store, platform);
  m_platformOverlay = std::make_unique<PlatformOverlay>(*m_platform);
  m_storeNotice = std::make_unique<StoreNotice>(m_store);
  AddStateProvider([this](nlohmann::json& s) {
    m_storeNotice->Update(m_engine->time().realtimeSinceStartup);
    s["store"] = {{"persistent", m_store.IsPersistent() && m_storeCopyWritten}, {"notice", m_storeNotice->Text()}};
  });
  for (const char* word : {"ads", "review"}) {
    SetCommand(word, [this, word](const std::vector<std::string>& args) -> nlohmann::json {
      std::vector<std::string> words{word};
      words.insert(words.end(), args.begin(), args.end());
      auto result = m_platform->RunDriverCommand(words);
      if (result && !result->empty()) throw CommandError{*result};
      return nullptr;
    });
  }
  SetClicker([this](const std::string& path) {
    std::string error;
    if (m_platform->ads.Overlay().fullscreen) throw CommandError{"a full-screen ad covers the game"};
    // The banner sits over the game's canvas: a press on it is the banner's, as on a phone.
    if (qe::GameObject* obj = m_ui->FindUI(path); obj && m_ui->IsShown(*obj))
      if (const auto centre = m_ui->ScreenCenterOf(*obj); centre && m_platformOverlay->Takes(*centre, screen()))
        throw CommandError{"UI element '" + path + "' is covered: its tap would go to the banner"};
    if (!m_ui->ClickPath(path, &error)) throw CommandError{error};
  });
  AddInspector([](qe::GameObject& obj, nlohmann::json& j) {
    if (auto* t = obj.GetComponent<qe::UIText>()) j["text"] = t->text;
    if (auto* g = obj.GetComponent<qe::UIGraphic>()) j["color"] = g->color.ToHex();
    if (auto* i = obj.GetComponent<qe::UIImage>()) j["fill"] = i->fillAmount();
  });
  // Where a UI element's centre is on screen (pixels, origin at the bottom-left), so a
  // test that taps for real (the browser tests) knows where to touch.
  AddInspector([this](qe::GameObject& obj, nlohmann::json& j) {
    if (!obj.GetComponent<qe::UIGraphic>()) return;
    if (const auto c = m_ui->ScreenCenterOf(obj); c && std::isfinite(c->x) && std::isfinite(c->y))
      j["screen"] = {{"x", c->x}, {"y", c->y}};
  });
  qe::Journal::Instance().SetClock(&m_engine->time().realtimeSinceStartup);
}

GameHost::~GameHost() {
  // The engine goes first, while what its objects point to is still there: the ShareToast
  // component, for one, holds a pointer into the platform. m_store is a member and outlives this
  // whole body.
  m_engine.reset();
  m_platformOverlay.reset();
  m_platform.reset();
  qe::Journal::Instance().SetClock(nullptr);
  qe::RemoveLogSink(m_logSink);
  qe::SetActiveStore(nullptr);
  LumoraEngine::FrameworkStore::Use(nullptr);
}

void GameHost::SetScreen(int width, int height) {
  m_options.screenWidth = width;
  m_options.screenHeight = height;
  m_input->SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
  if (m_platform) {
    m_platform->device.SetScreenSize(width, height);
    // A real screen reports its density (a monitor's DPI, the browser's devicePixelRatio);
    // headless runs keep a phone's, so their layouts and figures stay the same everywhere.
    if (!m_options.headless) m_platform->device.SetDensity(static_cast<float>(qe::SystemScreenDensity()));
  }
}

void GameHost::Step(double dt) {
  m_engine->Frame(dt);
  // The list is moved out before it runs, so a release that queues another one leaves this loop
  // undisturbed and the new one waits for the next frame. The clear() gives the moved-from vector
  // a known empty state.
  auto releases = std::move(m_afterFrame);
  m_afterFrame.clear();
  for (auto& r : releases) r();
}

void GameHost::PointerDown(int id, qe::Vec2 px) {
  if (m_paused) return;
  if (m_platformOverlay->Press(px, screen())) return;
  m_input->PointerDown(id, px);
}

void GameHost::Tap(qe::Vec2 px) {
  if (m_paused) return;
  if (m_platformOverlay->Press(px, screen())) return;
  m_input->PointerDown(0, px);
  // Queued only when the press went to the game, so a press the overlay took leaves no stray
  // release. The release calls the input directly, past the pause check, so pausing after a tap
  // does not leave the pointer held down.
  m_afterFrame.push_back([this, px] { m_input->PointerUp(0, px); });
}

void GameHost::KeyDown(const std::string& name) {
  if (m_paused) return;
  if (name == "escape" && m_platformOverlay->Back()) return;
  m_input->KeyDown(name);
}

void GameHost::Key(const std::string& name) {
  if (m_paused) return;
  if (name == "escape" && m_platformOverlay->Back()) return;
  m_input->KeyDown(name);
  m_afterFrame.push_back([this, name] { m_input->KeyUp(name); });
  // Tap asks the overlay again, so an ad can take this touch although the key itself has gone to
  // the game.
  if (name == "space") Tap({m_options.screenWidth / 2.f, m_options.screenHeight / 2.f});
}

void GameHost::Pause(bool paused) {
  // Step does not look at this flag: frames still go to the engine, which learns of the pause from
  // the notice below.
  m_paused = paused;
  m_engine->NotifyPause(paused);
}

void GameHost::SetStoreCopyWritten(bool written) {
  if (!written && m_storeCopyWritten) m_storeNotice->Report("save");
  m_storeCopyWritten = written;
}

void GameHost::ReportStoreCopyDamaged() { m_storeNotice->Report("damaged"); }

void GameHost::Quit() {
  // The driver may call this from several places; the notice, hooks and save run once. They run in
  // that order so that what the game and the hooks write is included in the save.
  if (m_quit) return;
  m_quit = true;
  m_engine->NotifyQuit();
  for (auto& h : m_quitHooks) h();
  m_store.Save();  // a failure is reported by the store itself, once
}

void GameHost::Render(qe::Renderer& r) {
  LumoraEngine::DrawSkyLayer(r);  // the background layer, behind the world
  m_graphics->RenderWorld(r);
  LumoraEngine::ImageEffects::Apply(r);  // after the camera's image, before the UI
  m_ui->RenderCanvases(r);
  // Registered painters land above the UI canvases but below the platform's overlay and the store
  // notice.
  for (auto& o : m_overlays) o(r);
  m_platformOverlay->Draw(r);
  m_storeNotice->Draw(r, m_engine->time().realtimeSinceStartup);
  // Immediate-mode boxes (toasts) go over everything, the ad placeholders included.
  m_ui->RenderImmediate(r);
}

qe::Image GameHost::RenderOffscreen() {
  const qe::Camera* cam = qe::Camera::main();
  const qe::Color bg = cam ? cam->backgroundColor : qe::Color::Black();
  return qe::RenderOffscreenFrame(m_offscreen, screen(), {bg.r, bg.g, bg.b, 1},
                                  [this](qe::Renderer& r) { Render(r); });
}

const CommandHandler* GameHost::FindCommand(const std::string& name) const {
  // The pointer stays good while other commands are added, since std::map does not move its
  // entries.
  auto it = m_commands.find(name);
  return it == m_commands.end() ? nullptr : &it->second;
}

nlohmann::json GameHost::State() {
  const qe::Time& t = m_engine->time();
  nlohmann::json s;
  s["time"] = std::round(t.unscaledTime * 1000) / 1000;
  s["frame"] = t.frameCount;
  // Providers run in the order they were added, so a later one can extend or overwrite what an
  // earlier one wrote.
  for (auto& p : m_stateProviders) p(s);
  return s;
}

nlohmann::json GameHost::Inspect(qe::GameObject& obj) {
  const qe::Vec3 p = obj.transform().position();
  nlohmann::json j{{"path", obj.Path()},
                   {"active", obj.activeSelf()},
                   {"activeInHierarchy", obj.activeInHierarchy()},
                   {"position", {{"x", p.x}, {"y", p.y}, {"z", p.z}}}};
  for (auto& i : m_inspectors) i(obj, j);
  return j;
}

void GameHost::Click(const std::string& path) {
  if (!m_clicker) throw CommandError{"there is no UI to click yet"};
  // Unlike Tap, which drops input silently, a click by path tells the driver that it was lost.
  if (m_paused) throw CommandError{"the application is paused: the click was dropped"};
  m_clicker(path);
}

}  // namespace app
