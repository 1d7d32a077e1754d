#pragma once
// The store in a browser page. The SQLite file lives in the module's memory; every
// saved key is also written to the browser's persistent storage (localStorage) as one
// JSON value in one synchronous call, so a reload or a closed tab finds either the old
// or the new set of keys, never a torn one, and never loses a key that was saved.
// A write the browser refuses (full storage, storage switched off, a write that does not
// stick) is reported, so the host can tell the player and try again at the next save.
#include <filesystem>
#include <string>

#include "engine/store/kv_store.h"

namespace app {

/// What the browser's storage held when the page started.
enum class BrowserStoreStart { Empty, Restored, Damaged, Unavailable };

/// Before the host opens its store: writes the keys kept by the browser into the store
/// file under `dataDir`. A damaged value in the browser's storage is logged and moved to
/// a second key for inspection (so it is reported once), and the game starts with
/// defaults. Unavailable: the browser does not let the page read its storage at all.
BrowserStoreStart RestoreStoreFromBrowser(const std::filesystem::path& dataDir);
/// After a save: writes the store's keys to the browser's storage and reads them back;
/// false when the browser threw, refused or kept something else. The reason is logged
/// once per run of failures.
bool PersistStoreToBrowser(const qe::KvStore& store);
/// The browser's preferred language as the game names it ("French"); English when the
/// browser names none the game has.
std::string BrowserLanguageName();

}  // namespace app
