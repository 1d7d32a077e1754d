/*
 * Simulates an ad network: each unit asked for gets a slot, and the answers reach the game as
 * events. Load fixes the outcome when asked and delivers it after the latency under a request
 * number, which Answer matches to the slot still waiting for it. Show uses up a slot's ad and
 * copies its unit into the one on-screen record, which the reward and the close then work on.
 * Events raised outside Answer go through Dispatch, which parks them in a pooled record until a
 * zero-delay timed call. Every timed call carries the life token and lapses with the network.
 */
#include "engine/platform/desktop_ad_network.h"

#include <algorithm>
#include <array>
#include <span>
#include <cmath>

#include "engine/core/file_contents.h"
#include "engine/core/journal.h"
#include "engine/core/log.h"
#include "engine/platform/device_info.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/safe_text.h"

namespace qe {

namespace {
constexpr double kMaxLatency = 600;
constexpr const char* kNoFill = "No fill";
constexpr const char* kInvalidUnit = "Invalid ad unit id";

bool IsFullscreen(AdKind kind) { return kind != AdKind::Banner; }

/// What one impression of each kind earns in the simulation, in micro-dollars.
AdValue ImpressionValue(AdKind kind) {
  // In millionths of a dollar: 1000 is 0.001, 20000 is 0.02 and 40000 is 0.04 per impression.
  switch (kind) {
    case AdKind::Banner: return {1000, "USD"};
    case AdKind::Interstitial: return {20000, "USD"};
    case AdKind::Rewarded: return {40000, "USD"};
  }
  return {};
}
}  // namespace

// ---------------------------------------------------------------- start-up

void DesktopAdNetwork::Initialize(std::function<void()> done) {
  if (m_initialized) {
    // Deferred even though the network is ready, so the caller gets its answer from a timed call
    // here too.
    if (done) RunLater(0, m_life.Watch(), std::move(done));
    return;
  }
  if (done) m_initWaiters.push_back(std::move(done));
  // A call made during start-up only joins the waiters; the one timer already running serves them
  // all.
  if (m_initializing) return;
  m_initializing = true;
  RunLater(kFewFrames, m_life.Watch(), [this] {
    m_initialized = true;
    m_initializing = false;
    LogInfo("ads: the simulated ad network is ready");
    // Moved out before the loop because a waiter may call Initialize again. The flag is already
    // set by then, so that call is scheduled and leaves this list alone.
    auto waiters = std::move(m_initWaiters);
    m_initWaiters.clear();
    for (auto& w : waiters) w();
  });
}

// ---------------------------------------------------------------- loading

void DesktopAdNetwork::Load(AdKind kind, const std::string& unitId, const std::string& tier) {
  Slot* slot = Find(kind, unitId);
  if (!slot) slot = &m_slots.emplace(Key{kind, unitId}, Slot{}).first->second;
  // Assigned in place: a unit asked again keeps its texts' room.
  slot->unit.kind = kind;
  slot->unit.unitId = unitId;
  slot->unit.tier = tier;
  // The loaded flag keeps its value meanwhile: an ad from an earlier load can still be shown until
  // this request is answered.
  slot->loading = true;
  // A new number cuts off the unit's earlier request: after loads numbered 5 and 6, Answer(5)
  // finds no slot and Answer(6) settles it.
  slot->request = m_nextSerial++;
  slot->fill = Fill(kind) && !unitId.empty();  // decided when asked, like a real auction
  Post(slot->unit, "request");
  // Captures the number and not the slot, which Destroy may erase before the answer is due.
  RunLater(m_latency, m_life.Watch(), [this, request = slot->request] { Answer(request); });
}

void DesktopAdNetwork::Answer(std::uint64_t request) {
  // Request numbers are never reused: the slot that still waits for this one is the unit
  // it was for, unless that unit was destroyed or asked again since.
  Slot* found = nullptr;
  for (auto& [key, slot] : m_slots)
    if (slot.request == request) found = &slot;
  if (!found) return;
  Slot& slot = *found;
  slot.loading = false;
  if (!slot.fill) {
    slot.loaded = false;
    PendingAdCallback& failed = m_callbacks.Take(AdCallback::FailedToLoad, slot.unit);
    // Load never fills an empty unit identifier, whatever the fill setting, so that case gets its
    // own message.
    failed.error = slot.unit.unitId.empty() ? kInvalidUnit : kNoFill;
    Post(failed.unit, "failed", {{"error", failed.error}});
    // Raised directly: the latency has passed, and Answer itself is what the timed call runs.
    Raise(failed);
    return;
  }
  slot.loaded = true;
  Post(slot.unit, "loaded");
  // Load leaves the hidden flag alone, so a banner hidden earlier loads unseen and raises only
  // Loaded. Its payment comes when ShowBanner reveals it.
  const bool bannerShows = slot.unit.kind == AdKind::Banner && !slot.hidden;
  if (bannerShows) Post(slot.unit, "show");
  // The handlers get the record's copy of the unit: they may destroy the slot.
  Raise(m_callbacks.Take(bannerShows ? AdCallback::LoadedAndPaid : AdCallback::Loaded, slot.unit));
}

bool DesktopAdNetwork::IsLoaded(AdKind kind, const std::string& unitId) const {
  const Slot* slot = Find(kind, unitId);
  return slot && slot->loaded;
}

void DesktopAdNetwork::Destroy(AdKind kind, const std::string& unitId) {
  auto it = m_slots.find(std::pair<AdKind, std::string_view>(kind, unitId));
  // A pending load then finds no slot with its number. An ad already on screen carries on from its
  // own copy of the unit.
  if (it != m_slots.end()) m_slots.erase(it);
}

// ---------------------------------------------------------------- banners

void DesktopAdNetwork::HideBanner(const std::string& unitId) {
  if (Slot* slot = Find(AdKind::Banner, unitId)) slot->hidden = true;
}

void DesktopAdNetwork::ShowBanner(const std::string& unitId) {
  Slot* slot = Find(AdKind::Banner, unitId);
  // Only the change from hidden to visible counts, so showing a visible banner again brings no
  // second payment.
  if (!slot || !slot->hidden) return;
  slot->hidden = false;
  // While the banner is still loading, clearing the flag is enough: Answer will show it and raise
  // the payment.
  if (slot->loaded) {
    Post(slot->unit, "show");
    Dispatch(AdCallback::Paid, slot->unit);
  }
}

int DesktopAdNetwork::BannerHeightPixels(const std::string& unitId) const {
  const Slot* slot = Find(AdKind::Banner, unitId);
  // A hidden banner still reports its height here once loaded, while Overlay counts only a visible
  // one.
  if (!slot || !slot->loaded) return 0;
  return ConventionalBannerHeight(Platform::Device());
}

void DesktopAdNetwork::ClickBanner() {
  const Slot* slot = VisibleBanner();
  if (!slot) return;
  // Opening and not Opened, which would raise a payment as well; the banner was paid for when it
  // appeared.
  Dispatch(AdCallback::Opening, slot->unit);
  Dispatch(AdCallback::Closed, slot->unit);
}

// ---------------------------------------------------------------- full-screen ads

bool DesktopAdNetwork::Show(AdKind kind, const std::string& unitId) {
  if (!IsFullscreen(kind)) {
    // A banner takes no on-screen record: this only unhides it, and the result tells whether it
    // has loaded.
    ShowBanner(unitId);
    return IsLoaded(kind, unitId);
  }
  Slot* slot = Find(kind, unitId);
  if (!slot || !slot->loaded) {
    LogWarning("ads: cannot show {} '{}': it has not loaded", AdKindName(kind), SafeText(unitId, 200));
    return false;
  }
  // Tested before the ad is used up, so a refused ad stays loaded for a later call.
  if (m_onScreen.active) {
    LogWarning("ads: cannot show {} '{}': another ad is on screen", AdKindName(kind), SafeText(unitId, 200));
    return false;
  }
  slot->loaded = false;  // an ad is shown once
  // Ties the reward timer to this one showing. If the ad is closed early and another opens, the
  // old timer meets a different serial and grants nothing.
  const std::uint64_t serial = m_nextSerial++;
  m_onScreen.active = true;
  // A copy, so that loading or destroying the unit again does not disturb the ad on screen.
  m_onScreen.unit = slot->unit;
  m_onScreen.startedAt = EngineRealTime();
  m_onScreen.serial = serial;
  m_onScreen.rewardEarned = false;
  Post(m_onScreen.unit, "show");
  Dispatch(AdCallback::Opened, m_onScreen.unit);
  if (kind == AdKind::Rewarded) {
    RunLater(kRewardedSeconds, m_life.Watch(), [this, serial] {
      if (m_onScreen.active && m_onScreen.serial == serial) EarnReward();
    });
  }
  return true;
}

void DesktopAdNetwork::EarnReward() {
  // Both the timer and FinishFullscreen come here; the flag lets only the first of them grant the
  // reward, and an interstitial passes without effect.
  if (!m_onScreen.active || m_onScreen.unit.kind != AdKind::Rewarded || m_onScreen.rewardEarned) return;
  m_onScreen.rewardEarned = true;
  const AdReward reward{"Reward", 1};
  Post(m_onScreen.unit, "reward", {{"amount", reward.amount}});
  Dispatch(AdCallback::RewardEarned, m_onScreen.unit, reward);
}

bool DesktopAdNetwork::CloseFullscreen() {
  if (!m_onScreen.active) return false;
  // Only the flag is cleared: the two calls below still read the unit.
  m_onScreen.active = false;
  Post(m_onScreen.unit, "close");
  Dispatch(AdCallback::Closed, m_onScreen.unit);
  return true;
}

bool DesktopAdNetwork::FinishFullscreen() {
  if (!m_onScreen.active) return false;
  // Must come before the close, since EarnReward refuses once no ad is active.
  EarnReward();
  return CloseFullscreen();
}

AdOverlayState DesktopAdNetwork::Overlay() const {
  AdOverlayState s;
  if (const Slot* banner = VisibleBanner()) {
    s.banner = true;
    s.bannerHeight = BannerHeightPixels(banner->unit.unitId);
  }
  if (m_onScreen.active) {
    s.fullscreen = true;
    s.kind = m_onScreen.unit.kind;
    s.unitId = m_onScreen.unit.unitId;
    s.rewardEarned = m_onScreen.rewardEarned;
    // Two seconds into a rewarded ad this gives kRewardedSeconds - 2. The floor of 0 covers the
    // time between the deadline and the timer's run.
    if (s.kind == AdKind::Rewarded && !s.rewardEarned)
      s.secondsLeft = std::max(0.0, m_onScreen.startedAt + kRewardedSeconds - EngineRealTime());
  }
  return s;
}

// ---------------------------------------------------------------- settings

void DesktopAdNetwork::SetLatency(double seconds) {
  // Finite values are clamped, so -1 becomes 0 and 900 becomes 600; NaN and infinity give the
  // default.
  m_latency = std::isfinite(seconds) ? std::clamp(seconds, 0.0, kMaxLatency) : kDefaultLatency;
}

bool DesktopAdNetwork::LoadSettings(const std::filesystem::path& file) {
  std::error_code ec;
  // The error_code form does not throw on a file system error; it returns false, which counts as
  // no settings.
  if (!std::filesystem::exists(file, ec)) return false;  // no settings: the defaults
  std::string why;
  const std::optional<std::string> text = ReadFileContents(file, why);
  if (!text) {
    LogWarning("ads: '{}' cannot be read (it {}); the simulator keeps its settings", file.string(), why);
    return false;
  }
  // With exceptions off, malformed text gives a discarded value, which the next test catches.
  const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    LogWarning("ads: '{}' is not a JSON object; the simulator keeps its settings", file.string());
    return false;
  }
  // Each setting stands alone: a bad one is logged and skipped, the others still apply, and the
  // result stays true.
  if (auto it = j.find("latency"); it != j.end()) {
    if (it->is_number()) {
      SetLatency(it->get<double>());
    } else {
      LogWarning("ads: '{}': latency is not a number", file.string());
    }
  }
  if (auto it = j.find("fill"); it != j.end()) {
    if (it->is_boolean()) {
      // One boolean covers all kinds, while an object such as {"banner": false} changes only the
      // kinds it names.
      m_fill.fill(it->get<bool>());
    } else if (it->is_object()) {
      for (const auto& [name, value] : it->items()) {
        const auto kind = ParseAdKind(name);
        if (kind && value.is_boolean()) {
          SetFill(*kind, value.get<bool>());
        } else {
          LogWarning("ads: '{}': fill.{} is not a known kind with true or false", file.string(), SafeText(name, 100));
        }
      }
    } else {
      LogWarning("ads: '{}': fill is neither true/false nor an object", file.string());
    }
  }
  return true;
}

std::string DesktopAdNetwork::RunCommand(const std::vector<std::string>& args) {
  static constexpr const char* kUsage = "ads: expected 'KIND fill|nofill', 'latency S', 'finish' or 'close'";
  // An empty result means the command succeeded; any other text is the message for whoever gave
  // it.
  if (args.size() == 1 && (args[0] == "finish" || args[0] == "close")) {
    const bool done = args[0] == "finish" ? FinishFullscreen() : CloseFullscreen();
    return done ? std::string() : "ads: no full-screen ad is on screen";
  }
  if (args.size() != 2) return kUsage;
  if (args[0] == "latency") {
    std::size_t used = 0;
    double seconds = 0;
    try {
      seconds = std::stod(args[1], &used);
    } catch (const std::exception&) {
      used = 0;
    }
    // stod stops at the first character it cannot use: for "2s" it reads 1 of 2 characters, so the
    // lengths differ. It also accepts "inf" and "nan", hence the finite test. Here 900 is refused,
    // where SetLatency would clamp it.
    if (used != args[1].size() || !std::isfinite(seconds) || seconds < 0 || seconds > kMaxLatency)
      return "ads: latency must be a number of seconds from 0 to 600";
    SetLatency(seconds);
    return {};
  }
  const auto kind = ParseAdKind(args[0]);
  if (!kind) return "ads: unknown kind '" + SafeText(args[0], 100) + "' (banner, interstitial, rewarded)";
  if (args[1] != "fill" && args[1] != "nofill") return kUsage;
  SetFill(*kind, args[1] == "fill");
  return {};
}

// ---------------------------------------------------------------- helpers

void DesktopAdNetwork::Post(const AdUnit& unit, const char* action, std::initializer_list<JournalField> extra) const {
  // Posted at every load and show: nothing is built unless the journal records, and then
  // the unit's own texts are kept as they are when they are plain (they are settings).
  if (!Journal::Instance().recording()) return;
  const std::string unitText = IsPlainText(unit.unitId, 200) ? std::string() : SafeText(unit.unitId, 200);
  const std::string tierText = IsPlainText(unit.tier, 100) ? std::string() : SafeText(unit.tier, 100);
  std::array<JournalField, 6> fields{
      JournalField{"type", AdKindName(unit.kind)}, JournalField{"action", action},
      JournalField{"unit", unitText.empty() ? std::string_view(unit.unitId) : std::string_view(unitText)},
      JournalField{"tier", tierText.empty() ? std::string_view(unit.tier) : std::string_view(tierText)},
      JournalField{"", false}, JournalField{"", false}};
  // The tier sits fourth and counts only when set; otherwise the first extra overwrites it. A
  // failed load without a tier goes from 3 fields to 4 with its error. Extras beyond the sixth
  // field are dropped.
  std::size_t n = unit.tier.empty() ? 3 : 4;
  for (const JournalField& f : extra)
    if (n < fields.size()) fields[n++] = f;
  Journal::Instance().PostFixed("ad", std::span<const JournalField>(fields.data(), n));
}

void DesktopAdNetwork::Dispatch(AdCallback what, const AdUnit& unit, const AdReward& reward) {
  PendingAdCallback& callback = m_callbacks.Take(what, unit);
  // Written every time, so a reused record does not carry an earlier reward into this callback.
  callback.reward = reward;
  // The texts wait in the pooled record and only its serial travels, which keeps the call small
  // enough for RunLater to store without allocating.
  RunLater(0, m_life.Watch(), [this, serial = callback.serial] {
    if (PendingAdCallback* c = m_callbacks.Find(serial)) Raise(*c);
  });
}

void DesktopAdNetwork::Raise(PendingAdCallback& c) {
  switch (c.what) {
    case AdCallback::Loaded: m_loaded.Invoke(c.unit); break;
    case AdCallback::LoadedAndPaid:
      m_loaded.Invoke(c.unit);
      m_paid.Invoke(c.unit, ImpressionValue(c.unit.kind));
      break;
    case AdCallback::FailedToLoad: m_failedToLoad.Invoke(c.unit, c.error); break;
    case AdCallback::Opened:
      m_opening.Invoke(c.unit);
      m_paid.Invoke(c.unit, ImpressionValue(c.unit.kind));
      break;
    case AdCallback::Opening: m_opening.Invoke(c.unit); break;
    case AdCallback::Closed: m_closed.Invoke(c.unit); break;
    case AdCallback::Paid: m_paid.Invoke(c.unit, ImpressionValue(c.unit.kind)); break;
    case AdCallback::RewardEarned: m_rewardEarned.Invoke(c.unit, c.reward); break;
  }
  // Released last because the handlers read the unit from this record by reference. Until then its
  // serial is not 0, so a handler that triggers another callback gets a different record.
  m_callbacks.Release(c);
}

DesktopAdNetwork::Slot* DesktopAdNetwork::Find(AdKind kind, std::string_view unitId) {
  auto it = m_slots.find(std::pair<AdKind, std::string_view>(kind, unitId));
  return it == m_slots.end() ? nullptr : &it->second;
}

const DesktopAdNetwork::Slot* DesktopAdNetwork::Find(AdKind kind, std::string_view unitId) const {
  auto it = m_slots.find(std::pair<AdKind, std::string_view>(kind, unitId));
  return it == m_slots.end() ? nullptr : &it->second;
}

const DesktopAdNetwork::Slot* DesktopAdNetwork::VisibleBanner() const {
  // The first visible banner met stands for all of them, so Overlay and ClickBanner agree on which
  // one is on screen.
  for (const auto& [key, slot] : m_slots)
    if (key.first == AdKind::Banner && slot.loaded && !slot.hidden) return &slot;
  return nullptr;
}

}  // namespace qe
