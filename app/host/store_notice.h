#pragma once
// A short notice over the game when the store reports a problem (progress cannot be
// saved, or a damaged file was set aside), so a player learns of it without a console.
// The browser build's copy of the store in the browser's storage reports its problems
// here too, so they read the same. Texts are in the player's language once the
// translations are loaded.
#include <string_view>

#include "engine/render/renderer.h"
#include "engine/store/kv_store.h"

namespace app {

class StoreNotice {
 public:
  static constexpr double kShowSeconds = 6.0;

  explicit StoreNotice(const qe::KvStore& store) : m_store(store) {}
  /// Picks up a new problem of the store and ends the notice when its time is over.
  void Update(double now);
  /// Draws the notice while it is shown; `now` is the real time in seconds.
  void Draw(qe::Renderer& r, double now);
  /// A problem of a copy of the store kept elsewhere (the browser's storage), shown as
  /// one of the store's own: "save" (it cannot be written) or "damaged" (set aside).
  void Report(std::string_view kind);
  /// The text shown now, empty when nothing is.
  const std::string& Text() const { return m_text; }

 private:
  const qe::KvStore& m_store;
  int m_seen = 0;  ///< the store's problem count already shown
  int m_reported = 0, m_reportedSeen = 0;  ///< problems of the copy, and those already shown
  bool m_reportedDamaged = false;
  double m_until = 0;
  std::string m_text;
};

}  // namespace app
