/*
 * Checks that scheduled notifications outlive a run in the store, lapse by clock time and are
 * refused when malformed. The desktop service is given a store and a clock, so the tests move
 * m_now by hand instead of waiting, and the fixture's journal shows what was posted. The null
 * service keeps its own time, moved with Advance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/platform/desktop_notification_service.h"
#include "engine/platform/null_notification_service.h"
#include "tests/engine/platform/platform_test_util.h"

namespace qe {
namespace {

LocalNotification Reminder(std::string message, double delay) {
  return {"Come back!", std::move(message), delay, "icon_0", "icon_1", HexColor(1, 0.3f, 0.15f), "reminders"};
}

class NotificationTest : public test::PlatformTest {
 protected:
  double m_now = 1'700'000'000;
  DesktopNotificationService::Clock Clock() {
    // Captures this, so a change to m_now reaches services already built. They must not read the
    // clock once the fixture is gone.
    return [this] { return m_now; };
  }
};

TEST_F(NotificationTest, ScheduledNotificationsArePendingInALaterRunUntilTheyFire) {
  {
    DesktopNotificationService notifications(m_store, Clock());
    EXPECT_TRUE(notifications.Schedule(Reminder("three days", 259200)));
    EXPECT_TRUE(notifications.Schedule(Reminder("an hour", 4500)));
    EXPECT_TRUE(notifications.Schedule(Reminder("a day", 86400)));
  }
  m_store.Close();
  KvStore again;
  ASSERT_TRUE(again.Open(StoreFile()));
  m_now += 5000;  // the first reminder has fired by the next run
  DesktopNotificationService later(again, Clock());
  const auto pending = later.Pending();
  ASSERT_EQ(pending.size(), 2u);
  // Soonest first, although "three days" was scheduled before "a day". The 4500 s reminder is gone
  // because 5000 s have passed.
  EXPECT_EQ(pending[0].notification.message, "a day");
  EXPECT_EQ(pending[1].notification.message, "three days");
  EXPECT_DOUBLE_EQ(pending[0].fireAt, 1'700'000'000 + 86400.0);
  // The delay stays as it was scheduled: 86400, not the 81400 s still left after the clock moved.
  EXPECT_DOUBLE_EQ(pending[0].notification.delaySeconds, 86400);
  const LocalNotification& n = pending[1].notification;
  EXPECT_EQ(n.title, "Come back!");
  EXPECT_EQ(n.smallIcon, "icon_0");
  EXPECT_EQ(n.largeIcon, "icon_1");
  EXPECT_EQ(n.iconColor, "#FF4D26");
  EXPECT_EQ(n.channel, "reminders");

  later.CancelAll();
  EXPECT_TRUE(later.Pending().empty());
  EXPECT_TRUE(again.Keys().empty()) << "kept in a table of their own, not as store keys";
}

TEST_F(NotificationTest, EventsAndRefusals) {
  DesktopNotificationService notifications(m_store, Clock());
  notifications.Schedule(Reminder("hello", 20000));
  notifications.CancelAll();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  LocalNotification badColour = Reminder("x", 10);
  badColour.iconColor = "red";
  for (const LocalNotification& bad : {Reminder("x", -1), Reminder("x", nan), Reminder("x", 1e12), badColour,
                                       LocalNotification{"", "", 10, {}, {}, {}, {}}}) {
    EXPECT_FALSE(notifications.Schedule(bad));
    EXPECT_FALSE(CheckNotification(bad).empty());
  }
  EXPECT_TRUE(notifications.Pending().empty());
  const auto posted = Events("notification");
  // The accepted Schedule and the CancelAll post one event each; the five refused notifications
  // leave neither an event nor a pending entry.
  ASSERT_EQ(posted.size(), 2u);
  EXPECT_EQ(posted[0],
            (nlohmann::json{{"action", "schedule"}, {"delay", 20000.0}, {"title", "Come back!"}, {"message", "hello"}}));
  EXPECT_EQ(posted[1], (nlohmann::json{{"action", "cancelAll"}}));
}

TEST(HexColorTest, Channels) {
  EXPECT_EQ(HexColor(1, 0.3f, 0.15f), "#FF4D26");
  // 0.5 * 255 = 127.5 rounds up to 128, which is hex 80. An opaque alpha is left out, as the six
  // digits on the next line show.
  EXPECT_EQ(HexColor(0, 0, 0, 0.5f), "#00000080");
  // Channels are clamped to 0..1 and NaN counts as 0, so 2 gives FF while -1 and NaN give 00.
  EXPECT_EQ(HexColor(2, -1, std::nanf(""), 1), "#FF0000");
  EXPECT_TRUE(IsHexColor("#a0B1c2"));
  EXPECT_TRUE(IsHexColor("#a0B1c2ff"));
  for (const char* bad : {"", "#", "FF4D26", "#FF4D2", "#FF4D26F", "#GG0000"}) EXPECT_FALSE(IsHexColor(bad)) << bad;
}

TEST(TestNotificationTest, PendingFollowsTheTestsClock) {
  NullNotificationService notifications;
  notifications.Schedule(Reminder("late", 300));
  notifications.Schedule(Reminder("soon", 100));
  EXPECT_FALSE(notifications.Schedule(Reminder("bad", -5)));
  notifications.Advance(150);
  const auto pending = notifications.Pending();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].notification.message, "late");
  // Scheduled still holds the reminder due at 100 s, which Pending dropped once the clock stood at
  // 150.
  EXPECT_EQ(notifications.Scheduled().size(), 2u);
  notifications.CancelAll();
  EXPECT_TRUE(notifications.Scheduled().empty());
  // The refused call is not logged, and CancelAll empties the schedule but not the log.
  EXPECT_EQ(notifications.Log(),
            (std::vector<std::string>{"schedule:Come back!|late|300", "schedule:Come back!|soon|100", "cancelAll"}));
}

}  // namespace
}  // namespace qe
