#pragma once
// A short notice over the game when the store reports a problem (progress cannot be
// saved, or a damaged file was set aside), so a player learns of it without a console.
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
  /// The text shown now, empty when nothing is.
  const std::string& Text() const { return m_text; }

 private:
  const qe::KvStore& m_store;
  int m_seen = 0;  ///< the store's problem count already shown
  double m_until = 0;
  std::string m_text;
};

}  // namespace app
