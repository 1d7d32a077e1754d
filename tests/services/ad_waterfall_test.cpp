// The interstitial waterfall on a scripted network: which tiers a run asks for, and which
// loaded ad becomes the one to show.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/null_platform.h"
#include "services/ad_settings.h"
#include "services/ad_waterfall.h"
#include "services/iad.h"

namespace {

using qe::AdKind;
using Tamarow::Plus::AdWaterfall;
using Tamarow::Plus::IAD;
namespace Units = Tamarow::Plus::AdSettings;

struct Waterfall : ::testing::Test {
  Waterfall() { qe::SetLogToStderr(false); }
  ~Waterfall() override { qe::SetLogToStderr(true); }
  qe::NullPlatform platform;
  qe::Engine engine;
  IAD& iad = engine.CreateGameObject("Ads").AddComponent<IAD>();

  /// Runs `tenths` frames of a tenth of a second.
  void Wait(int tenths) {
    for (int i = 0; i < tenths; ++i) engine.Frame(0.1);
  }
  int Loads(const char* unit) { return platform.ads.CountCalls("load", AdKind::Interstitial, unit); }
  bool Answer(const char* unit, bool filled) { return platform.ads.CompleteLoad(AdKind::Interstitial, unit, filled); }
  const char* Pick() const { return AdWaterfall::TierName(iad.Waterfall().AdToShow()); }
};

TEST_F(Waterfall, AHighTierThatLoadsInTimeStopsTheOtherTwo) {
  iad.RequestAds();
  EXPECT_EQ(Loads(Units::InterstitialHigh), 1);
  ASSERT_TRUE(Answer(Units::InterstitialHigh, true));
  Wait(25);
  EXPECT_EQ(Loads(Units::InterstitialMiddle), 0);
  EXPECT_EQ(Loads(Units::InterstitialAll), 0);
  EXPECT_STREQ(Pick(), "H1");
}

TEST_F(Waterfall, TheLowerTiersComeAtOneAndTwoSecondsWhileNothingHasLoaded) {
  iad.RequestAds();
  Wait(9);
  EXPECT_EQ(Loads(Units::InterstitialMiddle), 0);
  Wait(2);
  EXPECT_EQ(Loads(Units::InterstitialMiddle), 1);
  EXPECT_EQ(Loads(Units::InterstitialAll), 0);
  Wait(10);
  EXPECT_EQ(Loads(Units::InterstitialAll), 1);
  EXPECT_EQ(iad.Waterfall().AdToShow(), -1);  // none loaded yet
  ASSERT_TRUE(Answer(Units::InterstitialAll, true));
  EXPECT_STREQ(Pick(), "A1");
  // The middle and high tiers load later: the highest loaded one wins.
  ASSERT_TRUE(Answer(Units::InterstitialMiddle, true));
  EXPECT_STREQ(Pick(), "M1");
  ASSERT_TRUE(Answer(Units::InterstitialHigh, true));
  EXPECT_STREQ(Pick(), "H1");
}

TEST_F(Waterfall, WithNothingLoadedThePreviousPickStaysAndShowingRequestsAgain) {
  iad.IADStart();
  ASSERT_TRUE(Answer(Units::InterstitialHigh, true));
  ASSERT_STREQ(Pick(), "H1");
  for (int i = 0; i < 4; ++i) iad.ShowInterstitialAd();  // the fourth outcome shows it, and asks again
  ASSERT_TRUE(platform.ads.OnScreen());
  platform.ads.Close();
  EXPECT_STREQ(Pick(), "H1");  // shown, so not loaded; the pick is kept until another loads
  EXPECT_FALSE(iad.Waterfall().AdToShowLoaded());
  EXPECT_TRUE(platform.ads.IsPending(AdKind::Interstitial, Units::InterstitialHigh));
  const int count = iad.numCount;
  iad.numCount = iad.numShow - 1;
  iad.ShowInterstitialAd();  // due, but nothing is loaded: skipped, the count stands
  EXPECT_FALSE(platform.ads.OnScreen());
  EXPECT_EQ(iad.numCount, iad.numShow);
  EXPECT_TRUE(count == 1 || count == 2);
}

}  // namespace
