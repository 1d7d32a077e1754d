/*
 * Requests ads tier by tier and remembers which loaded one to show. Timed calls try the lower
 * tiers only if no higher one is loaded by then, and each load attempt or loaded event makes the
 * pick again. Whether an ad is loaded is asked of the network each time, not stored.
 */
#include "services/ad_waterfall.h"

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/platform/platform_services.h"

namespace Tamarow::Plus {

const char* AdWaterfall::TierName(int tier) {
  static constexpr const char* kNames[kTiers] = {"H1", "M1", "A1"};
  return tier >= 0 && tier < kTiers ? kNames[tier] : "";
}

void AdWaterfall::RequestAds(qe::Component& owner, const std::array<std::string_view, kTiers>& units) {
  // Copied because the timed calls read them one and two seconds later, when the caller's views
  // may no longer be valid.
  for (int tier = 0; tier < kTiers; ++tier) m_requested[tier].assign(units[tier]);
  LoadH1(m_requested[High]);
  owner.Invoke("LoadM1", 1, [this] { LoadM1(m_requested[Middle]); });
  owner.Invoke("LoadA1", 2, [this] { LoadA1(m_requested[All]); });
}

bool AdWaterfall::IsLoaded(int tier) const {
  return Exists(tier) && qe::Platform::Ads().IsLoaded(m_kind, m_units[tier]);
}

// A tier that is still loaded keeps its ad and unit; only the pick is refreshed.
void AdWaterfall::Load(int tier, const std::string& unit) {
  if (!IsLoaded(tier)) {
    m_units[tier] = unit;
    qe::LogInfo("{}", TierName(tier));
    qe::Platform::Ads().Load(m_kind, unit, TierName(tier));
  }
  SetAds();
}

void AdWaterfall::LoadH1(const std::string& unit) { Load(High, unit); }

void AdWaterfall::LoadM1(const std::string& unit) {
  if (IsLoaded(High)) return;
  Load(Middle, unit);
}

void AdWaterfall::LoadA1(const std::string& unit) {
  if (IsLoaded(High) || IsLoaded(Middle)) return;
  Load(All, unit);
}

void AdWaterfall::SetAds() {
  // Goes from lowest to highest so the last write wins: with All and High loaded, the pick becomes
  // 2, then 0.
  for (int tier : {All, Middle, High})
    if (IsLoaded(tier)) m_adToShow = tier;
}

bool AdWaterfall::Owns(const qe::AdUnit& unit) const {
  if (unit.kind != m_kind) return false;
  for (const std::string& u : m_units)
    if (!u.empty() && u == unit.unitId) return true;
  return false;
}

void AdWaterfall::HandleLoaded(const qe::AdUnit& unit) {
  if (!Owns(unit)) return;
  qe::LogInfo("{}", m_loadedLog);
  SetAds();
}

bool AdWaterfall::ShowAdToShow() {
  if (!AdToShowLoaded()) return false;
  return qe::Platform::Ads().Show(m_kind, m_units[m_adToShow]);
}

}  // namespace Tamarow::Plus
