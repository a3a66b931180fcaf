// The reminders left behind as the app goes to the background, read back from the fake
// platform in the device's local time.
#include <gtest/gtest.h>

#include <set>

#include "engine/Clock.h"
#include "engine/KeyValueStore.h"
#include "engine/Random.h"
#include "notifications/NotificationController.h"
#include "platform/notifications/fake/FakeLocalNotifications.h"

namespace boltwise {
namespace {

using namespace std::chrono;
using platform::FormatLocalTime;

// A Tuesday; the local times below are on the device's clock face.
constexpr sys_days kDay = sys_days{2026y / March / 10};

struct Fixture {
    explicit Fixture(sys_seconds utc, seconds offset = 0s, std::uint64_t seed = 7)
        : clock(utc), notifications(clock), random(seed) {
        notifications.SetUtcOffset(offset);
    }
    std::vector<std::string> PendingTimes() const {
        std::vector<std::string> times;
        for (const auto& n : notifications.Pending()) {
            times.push_back(FormatLocalTime(n.fireTime));
        }
        return times;
    }

    engine::ManualClock clock;
    platform::FakeLocalNotifications notifications;
    std::unique_ptr<engine::KeyValueStore> store = engine::SqliteKeyValueStore::OpenInMemory();
    engine::Random random;
    NotificationController controller{notifications, *store, clock, random};
};

/// The batch when today's kept reminders are `today`: every reminder hour on the next three
/// days, and the come-back reminders days 4, 7, 10 and 14 at 19:59.
std::vector<std::string> Batch(std::vector<std::string> today) {
    std::vector<std::string> times = std::move(today);
    for (const char* day : {"11", "12", "13"}) {
        for (const char* at : {"07:59", "11:59", "19:59"}) {
            times.push_back(std::string("2026-03-") + day + "T" + at + ":00");
        }
    }
    for (const char* day : {"14", "17", "20", "24"}) {
        times.push_back(std::string("2026-03-") + day + "T19:59:00");
    }
    return times;
}

TEST(NotificationController, BackgroundSchedulesFromTheLocalHourWithAFourHourLead) {
    const struct {
        const char* name;
        sys_seconds utc;
        seconds offset;
        std::vector<std::string> today;
    } cases[] = {
        {"at 10:00 only 19:59 is left today", kDay + 10h, 0s, {"2026-03-10T19:59:00"}},
        {"at 16:30 19:59 is too close", kDay + 16h + 30min, 0s, {}},
        {"at 03:59 07:59 is exactly four hours away",
         kDay + 3h + 59min,
         0s,
         {"2026-03-10T07:59:00", "2026-03-10T11:59:00", "2026-03-10T19:59:00"}},
        {"at 04:00 07:59 is a minute short",
         kDay + 4h,
         0s,
         {"2026-03-10T11:59:00", "2026-03-10T19:59:00"}},
        // 01:00 UTC is 10:00 on a device nine hours east.
        {"the device's zone decides the day and hour", kDay + 1h, 9h, {"2026-03-10T19:59:00"}},
        // 22:00 UTC on the 9th is already the 10th's 07:00 there.
        {"a zone past midnight UTC", kDay - 2h, 9h, {"2026-03-10T11:59:00", "2026-03-10T19:59:00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(c.utc, c.offset);
        f.controller.OnApplicationPause(true);
        auto expected = Batch(c.today);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(f.PendingTimes(), expected);
    }
}

TEST(NotificationController, EachHourDrawsDistinctTextsAndASkippedMomentUsesItsDrawUp) {
    // The same draws at midnight (nothing skipped) and at 10:00 (two of today's skipped):
    // every later reminder keeps its text, so a skipped moment still took its draw.
    Fixture early(kDay, 0s, 11);
    Fixture late(kDay + 10h, 0s, 11);
    early.controller.OnApplicationPause(true);
    late.controller.OnApplicationPause(true);
    std::map<std::string, std::string> earlyTitles;
    std::map<std::string, std::set<std::string>> titlesByHour;
    for (const auto& n : early.notifications.Pending()) {
        EXPECT_EQ(n.channel, "channel_id");
        const std::string at = FormatLocalTime(n.fireTime);
        earlyTitles[at] = n.title;
        titlesByHour[at.substr(11)].insert(n.title);
    }
    ASSERT_EQ(earlyTitles.size(), 16u);
    for (const char* hour : {"07:59:00", "11:59:00"}) {
        EXPECT_EQ(titlesByHour[hour].size(), 4u) << hour;
    }
    for (const auto& n : late.notifications.Pending()) {
        EXPECT_EQ(n.title, earlyTitles[FormatLocalTime(n.fireTime)]);
    }

    std::set<std::string> daily, comeBack;
    for (const auto& c : early.controller.contents)
        daily.insert(c.title);
    for (const auto& c : early.controller.contents2)
        comeBack.insert(c.title);
    for (const auto& n : early.notifications.Pending()) {
        const bool isComeBack =
            n.fireTime >= platform::LocalSeconds{(kDay + days{4}).time_since_epoch()};
        const auto& pool = isComeBack ? comeBack : daily;
        EXPECT_TRUE(pool.count(n.title)) << n.title;
    }
}

TEST(NotificationController, TestNotiSendsTheFirstDailyReminderHalfAMinuteAhead) {
    Fixture f(kDay);
    f.controller.TestNoti();
    const auto sent = f.notifications.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].title, "Daily Challenges Await You! 🧩 ");
    EXPECT_EQ(sent[0].text, f.controller.contents[0].body);
    EXPECT_EQ(sent[0].fireTime - platform::LocalSeconds{(kDay).time_since_epoch()}, 30s);
}

TEST(NotificationController, ForegroundCancelsScheduledAndDisplayedAlike) {
    Fixture f(kDay + 10h);
    f.controller.OnApplicationPause(true);
    f.controller.OnApplicationPause(true);
    // A second background stacks a second batch on the first.
    EXPECT_EQ(f.notifications.Pending().size(), 28u);
    f.clock.Advance(duration<double>(days{1}).count());
    const auto fired = f.notifications.Displayed().size();
    EXPECT_GT(fired, 0u);

    f.controller.OnApplicationPause(false);
    EXPECT_TRUE(f.notifications.Pending().empty());
    EXPECT_TRUE(f.notifications.Displayed().empty());
    EXPECT_EQ(f.notifications.ScheduledCancels(), 1);
    EXPECT_EQ(f.notifications.DisplayedCancels(), 1);
}

TEST(NotificationController, PermissionIsAskedOnTheFirstStartOnly) {
    Fixture f(kDay);
    f.controller.Start();
    ASSERT_EQ(f.notifications.Channels().size(), 1u);
    const auto& channel = f.notifications.Channels()[0];
    EXPECT_EQ(channel.id, "channel_id");
    EXPECT_EQ(channel.name, "Default Channel");
    EXPECT_EQ(channel.description, "Generic notifications");
    EXPECT_EQ(channel.group, "Main");
    ASSERT_EQ(f.notifications.Groups().size(), 1u);
    EXPECT_EQ(f.notifications.Groups()[0].name, "Main notifications");
    EXPECT_EQ(f.notifications.PermissionRequests(), 1);
    EXPECT_EQ(f.store->GetInt("RequestNotification"), 1);
    EXPECT_TRUE(f.controller.PermissionPending());
    // Asking again while the player has not answered makes no second request.
    f.controller.RequestPermission();
    EXPECT_EQ(f.notifications.PermissionRequests(), 1);
    ASSERT_TRUE(f.notifications.AnswerPermission(platform::NotificationPermission::Denied));
    EXPECT_FALSE(f.controller.PermissionPending());

    // The next launch, on the same store, only registers the channel.
    NotificationController again(f.notifications, *f.store, f.clock, f.random);
    again.Start();
    EXPECT_EQ(f.notifications.Channels().size(), 2u);
    EXPECT_EQ(f.notifications.PermissionRequests(), 1);
    // The online reward's offer asks again all the same.
    again.RequestPermission();
    EXPECT_EQ(f.notifications.PermissionRequests(), 2);
}

}  // namespace
}  // namespace boltwise
