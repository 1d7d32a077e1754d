/*
 * Carries the key-value store across page loads as one JSON object in localStorage, each key
 * holding a type letter "t" and a value "v". Restoring fills the store file through a KvStore of
 * its own and closes it, so it must run before the host opens that file. Persisting replaces the
 * whole text, so a key gone from the store also goes from the browser's copy. The page's language
 * list is matched here as well.
 */
#include "app/web/browser_store.h"

#include <emscripten.h>

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/device_info.h"
#include "engine/store/data_dir.h"

namespace {

constexpr const char* kStorageKey = "quennel.store";

// Null stands both for a missing key and for a browser that refuses access.
EM_JS(char*, qn_storage_get, (const char* key), {
  var v = null;
  try { v = window.localStorage.getItem(UTF8ToString(key)); } catch (e) { return 0; }
  if (v === null) return 0;
  var n = lengthBytesUTF8(v) + 1;
  var p = _malloc(n);
  stringToUTF8(v, p, n);
  return p;
});
EM_JS(int, qn_storage_set, (const char* key, const char* value), {
  try {
    window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
    return 1;
  } catch (e) {
    console.warn('store: the browser refuses to keep the progress: ' + e);
    return 0;
  }
});
EM_JS(char*, qn_browser_languages, (), {
  var list = (navigator.languages && navigator.languages.length) ? navigator.languages : [navigator.language || 'en'];
  var v = list.join(',');
  var n = lengthBytesUTF8(v) + 1;
  var p = _malloc(n);
  stringToUTF8(v, p, n);
  return p;
});

// Takes ownership of a string the JavaScript side allocated with _malloc; null becomes an empty
// string.
std::string TakeString(char* p) {
  if (!p) return {};
  std::string s(p);
  std::free(p);
  return s;
}

}  // namespace

namespace app {

void RestoreStoreFromBrowser(const std::filesystem::path& dataDir) {
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  const std::string kept = TakeString(qn_storage_get(kStorageKey));
  if (kept.empty()) return;
  // With exceptions off, broken text parses to a discarded value, which is not an object and so
  // takes the damaged path below.
  const nlohmann::json j = nlohmann::json::parse(kept, nullptr, false);
  if (!j.is_object()) {
    qe::LogError("store: the progress kept by the browser is damaged; it is kept aside as '{}.damaged' and the game "
                 "starts afresh", kStorageKey);
    // The copy is needed because the next save overwrites the main key.
    qn_storage_set((std::string(kStorageKey) + ".damaged").c_str(), kept.c_str());
    return;
  }
  qe::KvStore store;
  store.Open(qe::StoreFilePath(dataDir));
  for (const auto& [key, value] : j.items()) {
    if (!value.is_object() || !value.contains("v")) continue;
    const std::string type = value.value("t", "");
    const auto& v = value["v"];
    if (type == "i" && v.is_number_integer()) {
      store.SetInt(key, v.get<int>());
    } else if (type == "f" && v.is_number()) {
      // Any JSON number is accepted, so a float written without a fraction still loads.
      store.SetFloat(key, v.get<float>());
    } else if (type == "s" && v.is_string()) {
      store.SetString(key, v.get<std::string>());
    } else {
      qe::LogWarning("store: the browser's value of '{}' is not readable; it is left out", key);
    }
  }
  if (!store.Save()) qe::LogError("store: the progress kept by the browser could not be loaded");
  store.Close();
}

void PersistStoreToBrowser(const qe::KvStore& store) {
  nlohmann::json j = nlohmann::json::object();
  for (const qe::StoreEntry& e : store.Entries()) {
    switch (e.type) {
      case qe::StoreEntry::Int: j[e.key] = {{"t", "i"}, {"v", e.i}}; break;
      case qe::StoreEntry::Float:
        // JSON has no NaN or infinity; such a value would be written as null and rejected on
        // restoring.
        if (std::isfinite(e.f)) j[e.key] = {{"t", "f"}, {"v", e.f}};
        break;
      case qe::StoreEntry::String: j[e.key] = {{"t", "s"}, {"v", e.s}}; break;
    }
  }
  // Invalid UTF-8 in a string is replaced instead of making dump throw.
  const std::string text = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  qn_storage_set(kStorageKey, text.c_str());
}

std::string BrowserLanguageName() {
  const std::string list = TakeString(qn_browser_languages());
  std::size_t start = 0;
  while (start <= list.size()) {
    // The last code has no comma after it, so npos is cut to the length. "fr-CA,en" gives "fr_CA",
    // then "en", then start is 9, past the size of 8, and the loop ends.
    const std::size_t end = std::min(list.find(',', start), list.size());
    std::string code = list.substr(start, end - start);
    for (char& c : code) {
      if (c == '-') c = '_';
    }
    if (auto name = qe::LanguageNameForLocale(code)) return *name;
    start = end + 1;
  }
  return "English";
}

}  // namespace app
