#pragma once
// A scripted ad network for tests: it records every call, and nothing loads, opens or
// pays until the test says so. Answers raise the events at once, inside the call.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/ad_network.h"

namespace qe {

class NullAdNetwork : public AdNetwork {
 public:
  struct Call {
    std::string what;  ///< "initialize", "load", "show", "hideBanner", "showBanner", "destroy"
    AdKind kind = AdKind::Banner;
    std::string unitId;
    std::string tier;
  };

  // ---- AdNetwork
  void Initialize(std::function<void()> done) override;
  bool IsInitialized() const override { return m_initialized; }
  void SetUserConsent(bool consent) override { m_consent = consent; }
  void Load(AdKind kind, const std::string& unitId, const std::string& tier = "") override;
  bool IsLoaded(AdKind kind, const std::string& unitId) const override;
  bool Show(AdKind kind, const std::string& unitId) override;
  void HideBanner(const std::string& unitId) override;
  void ShowBanner(const std::string& unitId) override;
  void Destroy(AdKind kind, const std::string& unitId) override;
  int BannerHeightPixels(const std::string& unitId) const override;

  // ---- Script
  /// The network becomes ready and the Initialize callbacks run.
  void CompleteInitialize();
  /// Answers the pending request of the unit; false when none is pending.
  bool CompleteLoad(AdKind kind, const std::string& unitId, bool filled, const std::string& error = "No fill");
  /// Answers every pending request, in the order they were made. Returns how many.
  int CompleteAllLoads(bool filled);
  bool IsPending(AdKind kind, const std::string& unitId) const;
  /// The full-screen ad on screen pays `reward`; false when no rewarded ad is on screen.
  bool Reward(const AdReward& reward = {"Reward", 1});
  /// The full-screen ad on screen leaves; false when none is.
  bool Close();
  std::optional<AdUnit> OnScreen() const { return m_onScreen; }
  void SetBannerHeight(int pixels) { m_bannerHeight = pixels; }
  /// A banner has loaded and is not hidden.
  bool IsBannerVisible(const std::string& unitId) const;

  const std::vector<Call>& Calls() const { return m_calls; }
  /// How many calls of `what` were made for the unit.
  int CountCalls(const std::string& what, AdKind kind, const std::string& unitId) const;
  bool UserConsent() const { return m_consent; }
  void ClearCalls() { m_calls.clear(); }

 private:
  struct Slot {
    AdUnit unit;
    bool loaded = false;
    bool pending = false;
    bool hidden = false;
    long long order = 0;  ///< when the pending request was made
  };
  using Key = std::pair<AdKind, std::string>;

  std::map<Key, Slot> m_slots;
  std::optional<AdUnit> m_onScreen;
  std::vector<Call> m_calls;
  std::vector<std::function<void()>> m_initWaiters;
  bool m_initialized = false;
  bool m_consent = false;
  int m_bannerHeight = 150;
  long long m_nextOrder = 0;
};

}  // namespace qe
