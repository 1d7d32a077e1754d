/*
 * Forwards button actions to the engine, the platform's address opener and the sound manager. Only
 * the store page path adds logic: it validates the package name, builds the address and opens it
 * if the result is not empty.
 */
#include "framework/services/helper.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/url_opener.h"
#include "framework/services/sound_manager.h"

namespace LumoraEngine {

namespace {
bool IsPackageName(std::string_view name) {
  // The empty test must come first, because front and back need at least one character.
  if (name.empty() || name.size() > 255 || name.front() == '.' || name.back() == '.') return false;
  for (const char c : name) {
    // Characters such as '&', '?' or '/' fail here, so "com.a&b" is refused and cannot add a
    // parameter to the address.
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
    if (!ok) return false;
  }
  return true;
}
}  // namespace

void Helper::Quit() {
  if (qe::Engine* engine = qe::Engine::CurrentOrNull()) engine->RequestQuit();
}

void Helper::OpenUrl(std::string_view url) { qe::Platform::Urls().OpenUrl(url); }

std::string Helper::AndroidMarketUrl(std::string_view packageName) {
  if (!IsPackageName(packageName)) return {};
  return "market://details?id=" + std::string(packageName);
}

void Helper::OpenAndroidMarketUrl(std::string_view packageName) {
  const std::string url = AndroidMarketUrl(packageName);
  // An empty address is the builder's sign of a refused name.
  if (url.empty()) {
    qe::LogWarning("Not a package name, no store page opened");
    return;
  }
  OpenUrl(url);
}

void Helper::PlaySound(const std::shared_ptr<qe::AudioClip>& clip) { SoundManager::PlayEffect(clip); }

}  // namespace LumoraEngine
