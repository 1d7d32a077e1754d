/*
 * Sets up the engine for the scene a run begins in. The effects object comes first and survives
 * later scene loads; then either the game or the showcase is installed. The showcase adds its own
 * systems, registers its scene and loads it at once.
 */
#include "app/host/start_scene.h"

#include "app/host/property_commands.h"
#include "app/host/scene_effects.h"

#include "app/host/game_host.h"
#include "app/host/game_setup.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/open_audio_device.h"
#include "engine/core/journal.h"
#include "engine/core/log.h"
#include "engine/tween/tween_system.h"
#include "framework/showcase/framework_showcase.h"

namespace app {

namespace {
/// Lives as long as the engine: takes the console sink back when the engine goes.
class ShowcaseGuard : public qe::ComponentOf<ShowcaseGuard> {
 public:
  // The number AddLogSink returned, needed to remove that same sink.
  int logSink = 0;
  void OnDestroy() override { qe::RemoveLogSink(logSink); }
};
}  // namespace

void InstallShowcase(GameHost& host) {
  qe::Engine& e = host.engine();
  auto& guardObject = e.CreateGameObject("ShowcaseInstall");
  // Loading the showcase below would otherwise destroy the guard, and the sink with it.
  e.DontDestroyOnLoad(guardObject);
  auto& guard = guardObject.AddComponent<ShowcaseGuard>();
  guard.logSink = qe::AddLogSink([](qe::LogLevel level, std::string_view text) {
    // The text arrives as a view, so it is copied into a string for the event.
    qe::PostEvent("log", {{"level", qe::LogLevelName(level)}, {"text", std::string(text)}});
  });
  // The tween and audio systems are added before the scene is built, so its objects find them in
  // place.
  e.AddSystem<qe::TweenSystem>();
  qe::AudioDeviceOptions audio;
  audio.silent = host.options().headless;
  e.AddSystem<qe::AudioSystem>(qe::OpenAudioDevice(audio));
  e.RegisterScene(LumoraEngine::Showcase::kSceneName, [](qe::Engine& engine) {
    LumoraEngine::Showcase::BuildFrameworkShowcase(engine);
  });
  // Last, since the scene must be registered before it can be loaded by name.
  e.LoadSceneNow(LumoraEngine::Showcase::kSceneName);
}

bool InstallStartScene(GameHost& host, std::string& error) {
#ifdef QN_EDITOR_TOOLS
  InstallInspectCommands(host);
#endif
  InstallSceneEffects(host.engine());
  const std::string& scene = host.options().scene;
  if (scene.empty()) {
    InstallGame(host);
    return true;
  }
  if (scene == LumoraEngine::Showcase::kSceneName) {
    InstallShowcase(host);
    return true;
  }
  // The effects object already exists at this point; only the scene itself is left out.
  error = "unknown scene '" + scene + "' (scenes: " + LumoraEngine::Showcase::kSceneName + ")";
  return false;
}

}  // namespace app
