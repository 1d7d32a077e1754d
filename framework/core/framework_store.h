#pragma once
// The persisted store behind the framework's settings (logging switch, sound, language,
// rating counter). The application hands over its store at start-up; until it does, an
// in-memory store stands in so that reads give their defaults and writes are kept for
// the run instead of crashing or vanishing.
namespace qe {
class KvStore;
}

namespace LumoraEngine {

class FrameworkStore {
 public:
  /// The store in use.
  static qe::KvStore& Get();
  /// Uses `store` from now on (not owned; it must outlive its use). Null goes back to
  /// the in-memory stand-in.
  static void Use(qe::KvStore* store);
};

}  // namespace LumoraEngine
