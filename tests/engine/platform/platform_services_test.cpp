/*
 * Checks how platform objects take over the global Platform locator and give it back. Building a
 * NullPlatform or DesktopPlatform installs its services and destroying it removes them again, so
 * the tests use scopes and compare addresses to see whose service answers. The desktop tests also
 * send driver commands and run frames, since review and tracking answers come through callbacks a
 * few frames later.
 */
#include <gtest/gtest.h>

#include "engine/platform/desktop_platform.h"
#include "engine/platform/null_platform.h"
#include "engine/platform/tracking_prompt.h"
#include "tests/engine/platform/platform_test_util.h"

namespace qe {
namespace {

TEST(PlatformLocatorTest, NullPlatformInstallsItsServicesAndPutsBackThePrevious) {
  // Reset comes first, so that the address kept below is the default's and not that of a service
  // installed earlier.
  Platform::Reset();
  AdNetwork* defaultAds = &Platform::Ads();
  {
    NullPlatform outer;
    EXPECT_EQ(&Platform::Ads(), &outer.ads);
    {
      NullPlatform inner;
      EXPECT_EQ(&Platform::Analytics(), &inner.analytics);
      EXPECT_EQ(&Platform::Device(), &inner.device);
    }
    // inner has ended, and its destructor must bring back outer's services rather than the
    // defaults.
    EXPECT_EQ(&Platform::Review(), &outer.review);
    EXPECT_EQ(&Platform::Share(), &outer.share);
    EXPECT_EQ(&Platform::Notifications(), &outer.notifications);
    EXPECT_EQ(&Platform::Tracking(), &outer.tracking);
    EXPECT_EQ(&Platform::Urls(), &outer.urls);
    Platform::SetUrls(nullptr);
    EXPECT_NE(&Platform::Urls(), &outer.urls) << "null puts back the default";
  }
  EXPECT_EQ(&Platform::Ads(), defaultAds);
  // The defaults are silent services that never reach the system.
  EXPECT_FALSE(Platform::Urls().OpenUrl("file:///x"));
  EXPECT_EQ(Platform::Device().Language(), "English");
}

using DesktopPlatformTest = test::PlatformTest;

TEST_F(DesktopPlatformTest, HeadlessSetUpAndDriverCommands) {
  DesktopPlatform platform(m_store, {m_dir.Path(), true, "", 720, 1280});
  EXPECT_EQ(&Platform::Ads(), &platform.ads);
  EXPECT_EQ(&Platform::Device(), &platform.device);
  EXPECT_EQ(Platform::Device().Language(), "English");
  EXPECT_EQ(Platform::Device().ScreenWidth(), 720);
  EXPECT_FALSE(Platform::Tracking().IsSupported());
  EXPECT_EQ(Platform::Tracking().Status(), TrackingStatus::NotSupported);

  // An empty string means the command was carried out, any other text says why it was refused, and
  // nullopt means the word is not a platform command, as with "wait" below.
  EXPECT_EQ(platform.RunDriverCommand({"ads", "rewarded", "nofill"}), std::optional<std::string>(""));
  EXPECT_FALSE(platform.ads.Fill(AdKind::Rewarded));
  EXPECT_EQ(platform.RunDriverCommand({"review", "fail"}), std::optional<std::string>(""));
  EXPECT_FALSE(platform.RunDriverCommand({"ads", "bogus"})->empty());
  EXPECT_FALSE(platform.RunDriverCommand({"wait", "1"}).has_value());

  // Starts as the opposite of the expected answer, so the test also fails if the callback never
  // runs.
  bool ok = true;
  Platform::Review().RequestReview([&](bool answer, const std::string&) { ok = answer; });
  Frames(3);
  EXPECT_FALSE(ok);

  // Headless: addresses are recorded, never opened.
  EXPECT_TRUE(Platform::Urls().OpenUrl("https://example.test"));
  EXPECT_EQ(platform.urls.Launched().size(), 1u);

  TrackingStatus status = TrackingStatus::Authorized;
  Platform::Tracking().RequestAuthorization([&](TrackingStatus s) { status = s; });
  Frames(3);
  EXPECT_EQ(status, TrackingStatus::NotSupported);
  EXPECT_TRUE(m_log.Contains(LogLevel::Warning, "not iOS"));
}

TEST_F(DesktopPlatformTest, WindowModeReadsAdSettingsAndFailsReviews) {
  // Must be written before the platform is built, since the latency is expected to be in force
  // straight after construction.
  test::WriteBytes(m_dir.Path() / "ads.json", R"({"latency": 3})");
  Platform::Reset();
  {
    DesktopPlatform platform(m_store, {m_dir.Path(), false, "German", 1080, 1920});
    EXPECT_EQ(platform.ads.Latency(), 3);
    EXPECT_EQ(Platform::Device().Language(), "German");
    bool ok = true;
    platform.review.RequestReview([&](bool answer, const std::string&) { ok = answer; });
    Frames(3);
    EXPECT_FALSE(ok);
  }
  // Current shows the raw entries, null again because Reset emptied them before the platform was
  // built. Platform::Ads() would hand out a default instead.
  EXPECT_EQ(Platform::Current().ads, nullptr) << "the host's services leave with it";
  EXPECT_EQ(Platform::Current().device, nullptr);
}

}  // namespace
}  // namespace qe
