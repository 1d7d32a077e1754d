/*
 * Simulates an ad network whose answers come from the test. Load marks a slot, keyed by kind and
 * unit, as pending; CompleteLoad settles it and raises an event; Show then uses the loaded slot.
 * At most one full-screen ad is held in m_onScreen, which Reward and Close act on, while banners
 * live only in their slots. Handlers run inside these calls and may call back in, so state is
 * updated before events are raised.
 */
#include "engine/platform/null_ad_network.h"

#include <algorithm>

namespace qe {

void NullAdNetwork::Initialize(std::function<void()> done) {
  m_calls.push_back({"initialize", AdKind::Banner, {}, {}});
  if (done) m_initWaiters.push_back(std::move(done));
}

void NullAdNetwork::CompleteInitialize() {
  m_initialized = true;
  // Moved out first, so a callback that calls Initialize again queues for the next completion
  // instead of changing the list being walked.
  auto waiters = std::move(m_initWaiters);
  m_initWaiters.clear();
  for (auto& w : waiters) w();
}

void NullAdNetwork::Load(AdKind kind, const std::string& unitId, const std::string& tier) {
  m_calls.push_back({"load", kind, unitId, tier});
  Slot& slot = m_slots[{kind, unitId}];
  // Loading again while pending replaces the tier and order, leaving one answer due. An ad already
  // loaded stays showable until that answer.
  slot.unit = {kind, unitId, tier};
  slot.pending = true;
  slot.order = m_nextOrder++;
}

bool NullAdNetwork::CompleteLoad(AdKind kind, const std::string& unitId, bool filled, const std::string& error) {
  auto it = m_slots.find({kind, unitId});
  if (it == m_slots.end() || !it->second.pending) return false;
  it->second.pending = false;
  // A failed answer also clears an ad left from an earlier load.
  it->second.loaded = filled;
  // Copied because a handler may destroy the slot while the event is raised.
  const AdUnit unit = it->second.unit;
  if (filled) {
    m_loaded.Invoke(unit);
  } else {
    m_failedToLoad.Invoke(unit, error);
  }
  return true;
}

int NullAdNetwork::CompleteAllLoads(bool filled) {
  // Collected up front, since handlers may change m_slots; a load they start for a unit not listed
  // waits for the next call.
  std::vector<std::pair<long long, Key>> pending;
  for (const auto& [key, slot] : m_slots)
    if (slot.pending) pending.emplace_back(slot.order, key);
  std::sort(pending.begin(), pending.end());
  int n = 0;
  // CompleteLoad returns false for a request that an earlier handler destroyed, so it is not
  // counted.
  for (const auto& [order, key] : pending) n += CompleteLoad(key.first, key.second, filled) ? 1 : 0;
  return n;
}

bool NullAdNetwork::IsPending(AdKind kind, const std::string& unitId) const {
  auto it = m_slots.find({kind, unitId});
  return it != m_slots.end() && it->second.pending;
}

bool NullAdNetwork::IsLoaded(AdKind kind, const std::string& unitId) const {
  auto it = m_slots.find({kind, unitId});
  return it != m_slots.end() && it->second.loaded;
}

bool NullAdNetwork::Show(AdKind kind, const std::string& unitId) {
  m_calls.push_back({"show", kind, unitId, {}});
  auto it = m_slots.find({kind, unitId});
  // An ad on screen blocks further full-screen ads but not banners.
  if (it == m_slots.end() || !it->second.loaded || (kind != AdKind::Banner && m_onScreen)) return false;
  if (kind == AdKind::Banner) {
    it->second.hidden = false;
    return true;
  }
  // A full-screen ad is used up by showing and needs a new Load; a banner stays loaded.
  it->second.loaded = false;
  m_onScreen = it->second.unit;
  m_opening.Invoke(*m_onScreen);
  return true;
}

bool NullAdNetwork::Reward(const AdReward& reward) {
  if (!m_onScreen || m_onScreen->kind != AdKind::Rewarded) return false;
  // The ad stays on screen after paying, until Close.
  const AdUnit unit = *m_onScreen;
  m_rewardEarned.Invoke(unit, reward);
  return true;
}

bool NullAdNetwork::Close() {
  if (!m_onScreen) return false;
  const AdUnit unit = *m_onScreen;
  // Cleared before the event, so a handler can show the next ad at once.
  m_onScreen.reset();
  m_closed.Invoke(unit);
  return true;
}

void NullAdNetwork::HideBanner(const std::string& unitId) {
  m_calls.push_back({"hideBanner", AdKind::Banner, unitId, {}});
  if (auto it = m_slots.find({AdKind::Banner, unitId}); it != m_slots.end()) it->second.hidden = true;
}

void NullAdNetwork::ShowBanner(const std::string& unitId) {
  m_calls.push_back({"showBanner", AdKind::Banner, unitId, {}});
  if (auto it = m_slots.find({AdKind::Banner, unitId}); it != m_slots.end()) it->second.hidden = false;
}

void NullAdNetwork::Destroy(AdKind kind, const std::string& unitId) {
  m_calls.push_back({"destroy", kind, unitId, {}});
  // A pending request vanishes without an event, and an ad already on screen stays there.
  m_slots.erase({kind, unitId});
}

int NullAdNetwork::BannerHeightPixels(const std::string& unitId) const {
  return IsLoaded(AdKind::Banner, unitId) ? m_bannerHeight : 0;
}

bool NullAdNetwork::IsBannerVisible(const std::string& unitId) const {
  auto it = m_slots.find({AdKind::Banner, unitId});
  return it != m_slots.end() && it->second.loaded && !it->second.hidden;
}

int NullAdNetwork::CountCalls(const std::string& what, AdKind kind, const std::string& unitId) const {
  return static_cast<int>(std::count_if(m_calls.begin(), m_calls.end(), [&](const Call& c) {
    return c.what == what && c.kind == kind && c.unitId == unitId;
  }));
}

}  // namespace qe
