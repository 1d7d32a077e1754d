/*
 * Carries the saved keys between the browser's localStorage and the store file, and picks the
 * starting language. On start, the JSON text kept under one key is read, checked and written into
 * the file, which is closed again before the host opens it. After a save the way is reversed: the
 * store's entries are gathered into one JSON object and written as a whole. Each entry has a type
 * letter beside its value, so ints, floats and strings are restored through the matching setter.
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

// Returns the kept text, 0 when there is none, and 1 (never a valid address) when the
// browser does not let the page read its storage.
EM_JS(char*, qn_storage_get, (const char* key), {
  var v = null;
  try { v = window.localStorage.getItem(UTF8ToString(key)); } catch (e) { return 1; }
  if (v === null) return 0;
  var n = lengthBytesUTF8(v) + 1;
  var p = _malloc(n);
  stringToUTF8(v, p, n);
  return p;
});
// 0 written, 1 the storage is full, 2 the browser refuses storage (switched off, private
// mode), 3 the write did not stick (read back as something else).
EM_JS(int, qn_storage_set, (const char* key, const char* value), {
  var k = UTF8ToString(key), v = UTF8ToString(value);
  try {
    window.localStorage.setItem(k, v);
    return window.localStorage.getItem(k) === v ? 0 : 3;
  } catch (e) {
    return (e && (e.name === 'QuotaExceededError' || e.code === 22)) ? 1 : 2;
  }
});
EM_JS(void, qn_storage_remove, (const char* key), {
  try { window.localStorage.removeItem(UTF8ToString(key)); } catch (e) {}
});
EM_JS(char*, qn_browser_languages, (), {
  var list = (navigator.languages && navigator.languages.length) ? navigator.languages : [navigator.language || 'en'];
  var v = list.join(',');
  var n = lengthBytesUTF8(v) + 1;
  var p = _malloc(n);
  stringToUTF8(v, p, n);
  return p;
});

const char* StorageFailure(int code) {
  switch (code) {
    case 1: return "the browser's storage is full";
    case 2: return "the browser refuses to store anything for this page";
    default: return "the browser did not keep what was written";
  }
}

// Frees the block that the script side took with _malloc. The marker address 1 must be sorted out
// before the call, as it would be read as text here.
std::string TakeString(char* p) {
  if (!p) return {};
  std::string s(p);
  std::free(p);
  return s;
}

}  // namespace

namespace app {

BrowserStoreStart RestoreStoreFromBrowser(const std::filesystem::path& dataDir) {
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  char* raw = qn_storage_get(kStorageKey);
  if (raw == reinterpret_cast<char*>(1)) {
    qe::LogError("store: the browser does not let the page read its storage; progress is kept only while the page "
                 "is open");
    return BrowserStoreStart::Unavailable;
  }
  const std::string kept = TakeString(raw);
  if (kept.empty()) return BrowserStoreStart::Empty;
  // With exceptions off, a syntax error gives a discarded value, which is not an object. Broken
  // text and valid JSON of another kind, such as [1,2], therefore both take the damaged path.
  const nlohmann::json j = nlohmann::json::parse(kept, nullptr, false);
  if (!j.is_object()) {
    // Set aside under a second key and taken off the first, so the player is told once
    // and the next save starts a clean value. Where the copy cannot be kept, the
    // original stays for inspection.
    const std::string aside = std::string(kStorageKey) + ".damaged";
    const bool keptAside = qn_storage_set(aside.c_str(), kept.c_str()) == 0;
    if (keptAside) qn_storage_remove(kStorageKey);
    qe::LogError("store: the progress kept by the browser is damaged; {} and the game starts afresh",
                 keptAside ? "it is kept aside as '" + aside + "'" : std::string("it could not be set aside"));
    return BrowserStoreStart::Damaged;
  }
  qe::KvStore store;
  store.Open(qe::StoreFilePath(dataDir));
  for (const auto& [key, value] : j.items()) {
    if (!value.is_object() || !value.contains("v")) continue;
    const std::string type = value.value("t", "");
    const auto& v = value["v"];
    // Letter and JSON kind must agree: {"k": {"t": "i", "v": 5}} becomes SetInt("k", 5), while 5.5
    // under "i" is left out with a warning and the other keys still load.
    if (type == "i" && v.is_number_integer()) {
      store.SetInt(key, v.get<int>());
    } else if (type == "f" && v.is_number()) {
      store.SetFloat(key, v.get<float>());
    } else if (type == "s" && v.is_string()) {
      store.SetString(key, v.get<std::string>());
    } else {
      qe::LogWarning("store: the browser's value of '{}' is not readable; it is left out", key);
    }
  }
  if (!store.Save()) qe::LogError("store: the progress kept by the browser could not be loaded");
  store.Close();
  return BrowserStoreStart::Restored;
}

bool PersistStoreToBrowser(const qe::KvStore& store) {
  // A default json value is null. An empty store has to be written as {}, because null would count
  // as damaged at the next start.
  nlohmann::json j = nlohmann::json::object();
  for (const qe::StoreEntry& e : store.Entries()) {
    switch (e.type) {
      case qe::StoreEntry::Int: j[e.key] = {{"t", "i"}, {"v", e.i}}; break;
      case qe::StoreEntry::Float:
        // JSON has no NaN or infinity: the value would be written as null and then rejected on
        // restore.
        if (std::isfinite(e.f)) j[e.key] = {{"t", "f"}, {"v", e.f}};
        break;
      case qe::StoreEntry::String: j[e.key] = {{"t", "s"}, {"v", e.s}}; break;
    }
  }
  // With the default handler, one string of invalid UTF-8 would make dump throw; replacing the bad
  // bytes lets the other keys be written.
  const std::string text = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  const int code = qn_storage_set(kStorageKey, text.c_str());
  // Kept across calls so that only a change is logged: the codes 1, 1, 0 give one error, nothing,
  // then one info line.
  static bool failing = false;
  if (code != 0 && !failing) {
    qe::LogError("store: the progress cannot be kept by the browser: {}; it stays in memory and the next save tries "
                 "again", StorageFailure(code));
  } else if (code == 0 && failing) {
    qe::LogInfo("store: the browser keeps the progress again");
  }
  failing = code != 0;
  return code == 0;
}

std::string BrowserLanguageName() {
  const std::string list = TakeString(qn_browser_languages());
  std::size_t start = 0;
  // For "fr-CA,en" this tries "fr_CA", then "en", and the first name the game knows wins. `start`
  // goes 0, 6, 9, and 9 is past the length of 8, which ends the loop. The last piece has no comma
  // after it, so min turns npos into the length.
  while (start <= list.size()) {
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
