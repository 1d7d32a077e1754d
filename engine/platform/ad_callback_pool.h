#pragma once
// The ad simulator's callbacks on their way to the game, each in a record that is reused
// once raised: the unit's texts keep their room from one use to the next, so scheduling
// and raising a callback allocates nothing once the pool holds as many records as were
// ever pending at once (a handful).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/ad_network.h"

namespace qe {

/// Which of the network's events a callback raises.
enum class AdCallback {
  Loaded,
  LoadedAndPaid,  ///< a banner that shows as it loads: loaded, then paid
  FailedToLoad,
  Opened,         ///< a full-screen ad went on screen: opening, then paid
  Opening,
  Closed,
  Paid,
  RewardEarned,
};

struct PendingAdCallback {
  std::uint64_t serial = 0;  ///< 0 while the record is free
  AdCallback what = AdCallback::Closed;
  AdUnit unit;
  AdReward reward;    ///< RewardEarned
  std::string error;  ///< FailedToLoad
};

class AdCallbackPool {
 public:
  /// A free record (a new one when every record is taken) holding `what` and a copy of
  /// `unit`, under a serial of its own.
  PendingAdCallback& Take(AdCallback what, const AdUnit& unit);
  /// The taken record of `serial`; null when there is none.
  PendingAdCallback* Find(std::uint64_t serial);
  void Release(PendingAdCallback& record) { record.serial = 0; }
  /// Records held, taken or free.
  std::size_t Size() const { return m_records.size(); }

 private:
  /// Each record stays where it is while the list grows (a handler may take one while
  /// another is being raised).
  std::vector<std::unique_ptr<PendingAdCallback>> m_records;
  std::uint64_t m_nextSerial = 1;
};

}  // namespace qe
