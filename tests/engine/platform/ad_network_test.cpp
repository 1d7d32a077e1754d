/*
 * Runs the desktop ad simulator and the scripted ad network through loading, showing, paying and
 * closing, and compares what they raise with exact lists, so the order of events is checked too.
 * In the simulator a request is answered only as frames run: a test asks, runs time with `Run` or
 * `Frames`, then reads the event log and the `ad` journal. Reading either one empties it, so each
 * check covers what happened since the last read. The scripted network needs no frames and answers
 * when the test calls its completing methods.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/desktop_ad_network.h"
#include "engine/platform/null_ad_network.h"
#include "engine/platform/null_platform.h"
#include "tests/engine/platform/platform_test_util.h"

namespace qe {
namespace {

/// Everything the network raised, as "event:kind:unit[:tier][:detail]" lines.
struct AdEventLog {
  // The handlers hold `this` and are not unsubscribed here, so the log must stay where it was
  // built, neither copied nor moved, for as long as the network can raise events.
  explicit AdEventLog(AdNetwork& ads) {
    ads.OnLoaded().Subscribe([this](const AdUnit& u) { lines.push_back("loaded:" + Name(u)); });
    ads.OnFailedToLoad().Subscribe(
        [this](const AdUnit& u, const std::string& error) { lines.push_back("failed:" + Name(u) + ":" + error); });
    ads.OnOpening().Subscribe([this](const AdUnit& u) { lines.push_back("opening:" + Name(u)); });
    ads.OnClosed().Subscribe([this](const AdUnit& u) { lines.push_back("closed:" + Name(u)); });
    ads.OnPaid().Subscribe([this](const AdUnit& u, const AdValue& v) {
      // The amount is reduced to 1 or 0: "paid:banner:banner:1" says only that the value was above
      // zero, so no test depends on the sum itself.
      lines.push_back("paid:" + Name(u) + ":" + std::to_string(v.valueMicros > 0));
    });
    ads.OnRewardEarned().Subscribe([this](const AdUnit& u, const AdReward& r) {
      // The cast drops any fraction, which keeps the line short: an amount of 5 ends it with ":5"
      // rather than ":5.000000".
      lines.push_back("reward:" + Name(u) + ":" + r.type + ":" + std::to_string(static_cast<int>(r.amount)));
    });
  }
  // An empty tier drops its colon too, giving "rewarded:rw" against "rewarded:rw:H1". An empty
  // unit id keeps its place, so it reads "interstitial::H1".
  static std::string Name(const AdUnit& u) {
    return std::string(AdKindName(u.kind)) + ":" + u.unitId + (u.tier.empty() ? "" : ":" + u.tier);
  }
  // Hands the lines over and leaves the log empty in one go, so the next check sees only later
  // events.
  std::vector<std::string> Take() { return std::exchange(lines, {}); }
  std::vector<std::string> lines;
};

/// The `ad` journal events reduced to "type:action[:tier]".
std::vector<std::string> Actions(const std::vector<nlohmann::json>& events) {
  std::vector<std::string> out;
  for (const auto& e : events) {
    // `at` throws when a field is absent, so a journal event without a type or action fails the
    // test. The tier is optional and is asked for first.
    std::string s = e.at("type").get<std::string>() + ":" + e.at("action").get<std::string>();
    if (e.contains("tier")) s += ":" + e.at("tier").get<std::string>();
    out.push_back(s);
  }
  return out;
}

class DesktopAdNetworkTest : public test::PlatformTest {
 protected:
  // The width decides the banner height the simulator reports: 1080 pixels give 150.
  DesktopAdNetworkTest() { m_platform.device.SetScreenSize(1080, 1920); }

  /// Loads a full-screen unit and waits for its answer.
  void LoadNow(AdKind kind, const std::string& unit, const std::string& tier = "") {
    m_ads.Load(kind, unit, tier);
    // The extra 1/60 s carries the clock past the latency, so rounding in the summed frame times
    // cannot leave the answer just out of reach. The events of the load are in the log and journal
    // afterwards; tests that compare later events empty both first.
    Run(m_ads.Latency() + 1.0 / 60);
  }

  NullPlatform m_platform;  // the device the simulator asks for the screen width
  DesktopAdNetwork m_ads;
  // Subscribes to `m_ads` while being built, so it must be declared after it.
  AdEventLog m_events{m_ads};
};

TEST_F(DesktopAdNetworkTest, LoadAnswersAfterTheLatencyAndEchoesTheTier) {
  m_ads.SetLatency(1.0);
  m_ads.Load(AdKind::Rewarded, "rw-high", "H1");
  // The request is in the journal as soon as `Load` returns, before a frame has run. This read
  // also empties the journal, which is why the last check of the test finds the loaded entry
  // alone.
  EXPECT_EQ(Actions(Events("ad")), std::vector<std::string>{"rewarded:request:H1"});
  // 0.9 s of the 1.0 s latency leaves the unit unloaded; the 0.1 s that follows brings the answer.
  Run(0.9);
  EXPECT_FALSE(m_ads.IsLoaded(AdKind::Rewarded, "rw-high"));
  EXPECT_TRUE(m_events.lines.empty());
  Run(0.1);
  EXPECT_TRUE(m_ads.IsLoaded(AdKind::Rewarded, "rw-high"));
  EXPECT_FALSE(m_ads.IsLoaded(AdKind::Interstitial, "rw-high")) << "units are told apart by kind";
  EXPECT_EQ(m_events.Take(), std::vector<std::string>{"loaded:rewarded:rw-high:H1"});
  EXPECT_EQ(Actions(Events("ad")), std::vector<std::string>{"rewarded:loaded:H1"});
}

TEST_F(DesktopAdNetworkTest, NoFillFailsWithAnErrorAndIsDecidedWhenAsked) {
  m_ads.SetFill(AdKind::Interstitial, false);
  m_ads.Load(AdKind::Interstitial, "int-mid", "M1");
  m_ads.SetFill(AdKind::Interstitial, true);  // applies to later requests only
  m_ads.Load(AdKind::Interstitial, "int-all", "A1");
  // An empty unit id is accepted as a request and fails with an error of its own, even though fill
  // is on again by now.
  m_ads.Load(AdKind::Interstitial, "", "H1");
  Run(m_ads.Latency() + 1.0 / 60);
  EXPECT_FALSE(m_ads.IsLoaded(AdKind::Interstitial, "int-mid"));
  EXPECT_TRUE(m_ads.IsLoaded(AdKind::Interstitial, "int-all"));
  EXPECT_EQ(m_events.Take(), (std::vector<std::string>{"failed:interstitial:int-mid:M1:No fill",
                                                        "loaded:interstitial:int-all:A1",
                                                        "failed:interstitial::H1:Invalid ad unit id"}));
  // All three requests were made before a frame ran, so they come first; the answers follow in the
  // order asked.
  EXPECT_EQ(Actions(Events("ad")),
            (std::vector<std::string>{"interstitial:request:M1", "interstitial:request:A1", "interstitial:request:H1",
                                      "interstitial:failed:M1", "interstitial:loaded:A1", "interstitial:failed:H1"}));
}

TEST_F(DesktopAdNetworkTest, RewardedFinishPaysThenCloses) {
  LoadNow(AdKind::Rewarded, "rw", "H1");
  m_events.Take();
  // Empties the journal of the load's entries, so the comparison further down starts at the show.
  Events("ad");
  ASSERT_TRUE(m_ads.Show(AdKind::Rewarded, "rw"));
  EXPECT_FALSE(m_ads.IsLoaded(AdKind::Rewarded, "rw")) << "a shown ad is used up";
  EXPECT_TRUE(m_events.lines.empty()) << "callbacks reach the game on a later frame, not inside Show";
  Frames(1);
  EXPECT_EQ(m_events.Take(), (std::vector<std::string>{"opening:rewarded:rw:H1", "paid:rewarded:rw:H1:1"}));

  AdOverlayState s = m_ads.Overlay();
  EXPECT_TRUE(s.fullscreen);
  EXPECT_EQ(s.kind, AdKind::Rewarded);
  EXPECT_EQ(s.unitId, "rw");
  // The video lasts 5 s and one frame has passed, leaving about 4.983 s. The second run below
  // takes that to about 3.983 s.
  EXPECT_NEAR(s.secondsLeft, 5.0 - 1.0 / 60, 1e-6);
  Run(1);
  EXPECT_NEAR(m_ads.Overlay().secondsLeft, 4.0 - 1.0 / 60, 1e-6);

  // `RunCommand` returns an empty string on success and the error text otherwise. The overlay goes
  // at once, while the events wait for the next frame.
  EXPECT_EQ(m_ads.RunCommand({"finish"}), "");
  EXPECT_FALSE(m_ads.Overlay().fullscreen);
  Frames(1);
  // The reward must come before the close, so that a game acting on the close already knows
  // whether the player was paid.
  EXPECT_EQ(m_events.Take(), (std::vector<std::string>{"reward:rewarded:rw:H1:Reward:1", "closed:rewarded:rw:H1"}));
  EXPECT_EQ(Actions(Events("ad")),
            (std::vector<std::string>{"rewarded:show:H1", "rewarded:reward:H1", "rewarded:close:H1"}));
  Run(5);
  EXPECT_TRUE(m_events.lines.empty()) << "the countdown of a finished video pays nothing more";
  EXPECT_EQ(m_ads.RunCommand({"finish"}), "ads: no full-screen ad is on screen");
}

TEST_F(DesktopAdNetworkTest, RewardedClosedEarlyPaysNothing) {
  LoadNow(AdKind::Rewarded, "rw");
  ASSERT_TRUE(m_ads.Show(AdKind::Rewarded, "rw"));
  // Two of the five seconds are watched, so the close below comes before the reward is due.
  Run(2);
  EXPECT_NEAR(m_ads.Overlay().secondsLeft, 3.0, 1e-6);
  m_events.Take();
  Events("ad");
  EXPECT_EQ(m_ads.RunCommand({"close"}), "");
  // Six seconds reach well past the three that were left, so a countdown still running after the
  // close would show up as a reward.
  Run(6);
  EXPECT_EQ(m_events.Take(), std::vector<std::string>{"closed:rewarded:rw"});
  EXPECT_EQ(Actions(Events("ad")), std::vector<std::string>{"rewarded:close"});
}

TEST_F(DesktopAdNetworkTest, RewardedCountdownPaysAtItsEndAndWaitsForClose) {
  LoadNow(AdKind::Rewarded, "rw");
  ASSERT_TRUE(m_ads.Show(AdKind::Rewarded, "rw"));
  // Stops about 0.1 s before the end of the 5 s video. The 0.2 s run further down crosses that end
  // and brings the reward without a command.
  Run(4.9);
  EXPECT_FALSE(m_ads.Overlay().rewardEarned);
  m_events.Take();
  Run(0.2);
  EXPECT_EQ(m_events.Take(), std::vector<std::string>{"reward:rewarded:rw:Reward:1"});
  AdOverlayState s = m_ads.Overlay();
  EXPECT_TRUE(s.fullscreen) << "the end card stays until closed";
  EXPECT_TRUE(s.rewardEarned);
  EXPECT_EQ(s.secondsLeft, 0);
  // `FinishFullscreen` pays only if the countdown has not done so yet; here it just closes the end
  // card.
  EXPECT_TRUE(m_ads.FinishFullscreen());
  Frames(1);
  EXPECT_EQ(m_events.Take(), std::vector<std::string>{"closed:rewarded:rw"}) << "paid once only";
}

TEST_F(DesktopAdNetworkTest, InterstitialShowsOnlyWhenLoadedAndOneAtATime) {
  EXPECT_FALSE(m_ads.Show(AdKind::Interstitial, "int"));
  LoadNow(AdKind::Interstitial, "int");
  LoadNow(AdKind::Rewarded, "rw");
  ASSERT_TRUE(m_ads.Show(AdKind::Interstitial, "int"));
  // A refused show must not use up the ad: `rw` stays loaded and is shown at the end of the test,
  // once the screen is free.
  EXPECT_FALSE(m_ads.Show(AdKind::Rewarded, "rw")) << "another ad covers the screen";
  EXPECT_TRUE(m_ads.IsLoaded(AdKind::Rewarded, "rw"));
  EXPECT_FALSE(m_ads.Show(AdKind::Interstitial, "int")) << "used up";
  AdOverlayState s = m_ads.Overlay();
  EXPECT_TRUE(s.fullscreen);
  EXPECT_EQ(s.kind, AdKind::Interstitial);
  EXPECT_EQ(s.secondsLeft, 0);
  // Longer than the 5 s of a rewarded video, so an interstitial closing by a countdown of that
  // length would be noticed.
  Run(6);
  EXPECT_TRUE(m_ads.Overlay().fullscreen) << "an interstitial waits for its close button";
  m_events.Take();
  EXPECT_TRUE(m_ads.FinishFullscreen());
  Frames(1);
  EXPECT_EQ(m_events.Take(), std::vector<std::string>{"closed:interstitial:int"});
  EXPECT_TRUE(m_ads.Show(AdKind::Rewarded, "rw"));
}

TEST_F(DesktopAdNetworkTest, BannerShowsAtTheBottomWhenLoadedAndCanBeHidden) {
  m_ads.Load(AdKind::Banner, "banner");
  // A banner still loading is not drawn and reports a height of 0, so no room is set aside for it
  // yet.
  EXPECT_FALSE(m_ads.Overlay().banner);
  EXPECT_EQ(m_ads.BannerHeightPixels("banner"), 0);
  Run(m_ads.Latency() + 1.0 / 60);
  // A loaded banner goes on screen by itself, with no `ShowBanner` call, and that showing is paid.
  EXPECT_EQ(m_events.Take(), (std::vector<std::string>{"loaded:banner:banner", "paid:banner:banner:1"}));
  EXPECT_EQ(Actions(Events("ad")), (std::vector<std::string>{"banner:request", "banner:loaded", "banner:show"}));
  AdOverlayState s = m_ads.Overlay();
  EXPECT_TRUE(s.banner);
  EXPECT_EQ(s.bannerHeight, 150);  // 50 of 360 units of a 1080-pixel-wide screen
  EXPECT_FALSE(s.fullscreen);

  // Hiding keeps the banner loaded, so `ShowBanner` brings it back without another `Load`.
  m_ads.HideBanner("banner");
  EXPECT_FALSE(m_ads.Overlay().banner);
  m_ads.ShowBanner("banner");
  EXPECT_TRUE(m_ads.Overlay().banner);

  m_ads.ClickBanner();
  Frames(1);
  // The log was last emptied before the hide, so this list covers the return to the screen as well
  // as the click: one more payment, then the opening and closing.
  EXPECT_EQ(m_events.Take(),
            (std::vector<std::string>{"paid:banner:banner:1", "opening:banner:banner", "closed:banner:banner"}));

  m_ads.Destroy(AdKind::Banner, "banner");
  EXPECT_FALSE(m_ads.Overlay().banner);
}

TEST_F(DesktopAdNetworkTest, FailedBannerStaysOffScreen) {
  m_ads.SetFill(AdKind::Banner, false);
  m_ads.Load(AdKind::Banner, "banner");
  Run(m_ads.Latency() + 1.0 / 60);
  // The failure is the only event: a banner that never reached the screen must not be paid.
  EXPECT_EQ(m_events.Take(), std::vector<std::string>{"failed:banner:banner:No fill"});
  EXPECT_FALSE(m_ads.Overlay().banner);
}

TEST_F(DesktopAdNetworkTest, AnswersForDestroyedUnitsOrNetworksAreDropped) {
  m_ads.Load(AdKind::Interstitial, "int");
  // The request is still waiting here; destroying the unit must cancel its answer as well, or the
  // unit would turn up loaded later.
  m_ads.Destroy(AdKind::Interstitial, "int");
  auto other = std::make_unique<DesktopAdNetwork>();
  int raised = 0;
  other->OnLoaded().Subscribe([&](const AdUnit&) { ++raised; });
  other->Load(AdKind::Rewarded, "rw");
  other->Initialize([&] { ++raised; });
  // The network goes while a load and an initialization are both waiting. Their callbacks must go
  // with it: `raised` counts either one, and a late answer would also work on a destroyed object.
  other.reset();
  Run(1);
  EXPECT_EQ(raised, 0);
  EXPECT_TRUE(m_events.lines.empty());
  EXPECT_FALSE(m_ads.IsLoaded(AdKind::Interstitial, "int"));
}

TEST_F(DesktopAdNetworkTest, InitializeCompletesAFewFramesLater) {
  int done = 0;
  m_ads.Initialize([&] { ++done; });
  // A second call before the first is answered does not replace it; both callbacks run, hence a
  // count of 2.
  m_ads.Initialize([&] { ++done; });
  EXPECT_FALSE(m_ads.IsInitialized());
  Frames(3);
  EXPECT_TRUE(m_ads.IsInitialized());
  EXPECT_EQ(done, 2);
  m_ads.Initialize([&] { ++done; });
  EXPECT_EQ(done, 2) << "even a ready network answers on a later frame";
  Frames(1);
  EXPECT_EQ(done, 3);
}

TEST_F(DesktopAdNetworkTest, DriverCommands) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
  };
  // The rows run in order on one network. "1e9" and "nan" can be read as numbers but are refused
  // as latencies, and "2s" shows that the whole argument must be a number. "close" is a known
  // command that fails here because nothing is on screen.
  const Case cases[] = {
      {{"banner", "nofill"}, true}, {{"rewarded", "fill"}, true},  {{"latency", "2.5"}, true},
      {{"video", "fill"}, false},   {{"banner", "maybe"}, false},  {{"latency", "-1"}, false},
      {{"latency", "abc"}, false},  {{"latency", "1e9"}, false},   {{"latency", "nan"}, false},
      {{"latency", "2s"}, false},   {{}, false},                   {{"banner"}, false},
      {{"close"}, false},           {{"banner", "fill", "x"}, false},
  };
  for (const Case& c : cases) {
    const std::string error = m_ads.RunCommand(c.args);
    EXPECT_EQ(error.empty(), c.ok) << ::testing::PrintToString(c.args) << " -> " << error;
  }
  // Only the three good rows may leave a trace. The refused latencies came after "2.5", so any of
  // them taking effect would change the last value.
  EXPECT_FALSE(m_ads.Fill(AdKind::Banner));
  EXPECT_TRUE(m_ads.Fill(AdKind::Rewarded));
  EXPECT_EQ(m_ads.Latency(), 2.5);
}

TEST_F(DesktopAdNetworkTest, SettingsFile) {
  const auto file = m_dir.Path() / DesktopAdNetwork::kSettingsFileName;
  EXPECT_FALSE(m_ads.LoadSettings(file)) << "absent";

  test::WriteBytes(file, R"({"latency": 0.25, "fill": {"rewarded": false, "banner": "yes"}})");
  // One bad value does not reject the file: the latency and the rewarded fill apply, and the
  // banner keeps its fill with a warning that names the key.
  EXPECT_TRUE(m_ads.LoadSettings(file));
  EXPECT_EQ(m_ads.Latency(), 0.25);
  EXPECT_FALSE(m_ads.Fill(AdKind::Rewarded));
  EXPECT_TRUE(m_ads.Fill(AdKind::Banner)) << "a value of the wrong type keeps the setting";
  EXPECT_TRUE(m_log.Contains(LogLevel::Warning, "fill.banner"));

  // A single boolean in place of the object sets the fill of all three kinds. The latency is not
  // mentioned and keeps its 0.25.
  test::WriteBytes(file, R"({"fill": false})");
  EXPECT_TRUE(m_ads.LoadSettings(file));
  for (AdKind k : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded}) EXPECT_FALSE(m_ads.Fill(k));

  test::WriteBytes(file, "{broken");
  // A file that cannot be parsed is reported as not loaded and leaves the earlier settings alone.
  EXPECT_FALSE(m_ads.LoadSettings(file));
  EXPECT_EQ(m_ads.Latency(), 0.25);
}

// ---------------------------------------------------------------- the scripted network

TEST(TestAdNetworkTest, NothingHappensUntilTheTestAnswers) {
  NullAdNetwork ads;
  AdEventLog events(ads);
  int ready = 0;
  ads.Initialize([&] { ++ready; });
  ads.Load(AdKind::Interstitial, "h", "H1");
  ads.Load(AdKind::Interstitial, "m", "M1");
  ads.Load(AdKind::Rewarded, "r", "H1");
  EXPECT_EQ(ready, 0);
  EXPECT_TRUE(ads.IsPending(AdKind::Interstitial, "m"));
  EXPECT_FALSE(ads.IsLoaded(AdKind::Interstitial, "h"));
  EXPECT_TRUE(events.lines.empty());

  ads.CompleteInitialize();
  EXPECT_EQ(ready, 1);
  EXPECT_TRUE(ads.IsInitialized());
  // Loads can be answered out of order: `m` was asked for second and fails first.
  // `CompleteAllLoads` then answers the two left, `h` and `r`, in the order asked, and returns
  // their number.
  EXPECT_TRUE(ads.CompleteLoad(AdKind::Interstitial, "m", false));
  EXPECT_FALSE(ads.CompleteLoad(AdKind::Interstitial, "m", true)) << "already answered";
  EXPECT_EQ(ads.CompleteAllLoads(true), 2);
  EXPECT_EQ(events.Take(), (std::vector<std::string>{"failed:interstitial:m:M1:No fill", "loaded:interstitial:h:H1",
                                                     "loaded:rewarded:r:H1"}));
  EXPECT_EQ(ads.CountCalls("load", AdKind::Interstitial, "h"), 1);
}

TEST(TestAdNetworkTest, ShownAdsOpenPayAndCloseOnTheTestsWord) {
  NullAdNetwork ads;
  AdEventLog events(ads);
  // With nothing loaded there is nothing to show, and with nothing on screen there is nothing to
  // reward; both calls return false and raise no event.
  EXPECT_FALSE(ads.Show(AdKind::Rewarded, "r"));
  EXPECT_FALSE(ads.Reward());
  ads.Load(AdKind::Rewarded, "r");
  ads.CompleteAllLoads(true);
  events.Take();
  ASSERT_TRUE(ads.Show(AdKind::Rewarded, "r"));
  EXPECT_FALSE(ads.IsLoaded(AdKind::Rewarded, "r"));
  ASSERT_TRUE(ads.OnScreen().has_value());
  EXPECT_TRUE(ads.Reward({"Coins", 5}));
  EXPECT_TRUE(ads.Close());
  EXPECT_FALSE(ads.Close());
  EXPECT_EQ(events.Take(), (std::vector<std::string>{"opening:rewarded:r", "reward:rewarded:r:Coins:5",
                                                     "closed:rewarded:r"}));
  // Counts calls, not successes: the refused show at the top is one of the two.
  EXPECT_EQ(ads.CountCalls("show", AdKind::Rewarded, "r"), 2);

  ads.Load(AdKind::Banner, "b");
  ads.CompleteAllLoads(true);
  // As with the simulator, a banner is visible once its load succeeds, without a call to
  // `ShowBanner`.
  EXPECT_TRUE(ads.IsBannerVisible("b"));
  EXPECT_EQ(ads.BannerHeightPixels("b"), 150);
  ads.HideBanner("b");
  EXPECT_FALSE(ads.IsBannerVisible("b"));
}

}  // namespace
}  // namespace qe
