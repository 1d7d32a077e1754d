// Opening a store file of any bytes: a damaged file is set aside and an empty store
// works; a readable one loads, takes a change and saves it.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/store/kv_store.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fs::path dir = [] {
    qe::SetLogToStderr(false);
    return fs::temp_directory_path() / ("quennel-fuzz-store-" + std::to_string(getpid()));
  }();
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / "store.sqlite3";
  {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  qe::KvStore store;
  const bool opened = store.Open(file);
  const auto entries = store.Entries();
  store.SetInt("LevelUnlocked", static_cast<int>(entries.size()) + 1);
  store.SetString("userlanguage", "French");
  const bool saved = store.Save();
  if (opened && !saved) std::abort();  // an opened store always takes a save
  store.Close();
  return 0;
}
