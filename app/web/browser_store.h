#pragma once
// The store in a browser page. The SQLite file lives in the module's memory; every
// saved key is also written to the browser's persistent storage (localStorage) as one
// JSON value in one synchronous call, so a reload or a closed tab finds either the old
// or the new set of keys, never a torn one, and never loses a key that was saved.
#include <filesystem>
#include <string>

#include "engine/store/kv_store.h"

namespace app {

/// Before the host opens its store: writes the keys kept by the browser into the store
/// file under `dataDir`. A damaged value in the browser's storage is logged, moved to a
/// second key for inspection, and the game starts with defaults.
void RestoreStoreFromBrowser(const std::filesystem::path& dataDir);
/// After a save: the store's keys go to the browser's storage.
void PersistStoreToBrowser(const qe::KvStore& store);
/// The browser's preferred language as the game names it ("French"); English when the
/// browser names none the game has.
std::string BrowserLanguageName();

}  // namespace app
