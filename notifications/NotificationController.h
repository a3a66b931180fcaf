// The reminders that bring the player back: nothing is posted while the game is open; going to
// the background schedules a batch for the coming days, coming back cancels every one,
// scheduled or on the shade.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/Clock.h"
#include "platform/notifications/LocalNotifications.h"

namespace engine {
class KeyValueStore;
class Random;
}  // namespace engine

namespace boltwise {

struct NotificationContent {
    std::string title;
    std::string body;
};

class NotificationController {
public:
    static constexpr const char* kRequestNotificationKey = "RequestNotification";
    static constexpr const char* _Channel_Id = "channel_id";
    static constexpr const char* kChannelGroupId = "Main";
    /// The daily reminders go out a minute before these hours.
    static constexpr std::array<int, 3> kDailyHours{8, 12, 20};
    static constexpr int kDailyDays = 4;
    /// A daily reminder closer than this to the moment the app leaves is not sent.
    static constexpr std::chrono::hours kMinimumLead{4};
    static constexpr std::array<int, 4> kComeBackDays{4, 7, 10, 14};
    static constexpr int kComeBackHour = 20;

    NotificationController(platform::LocalNotifications& notifications,
                           engine::KeyValueStore& store, const engine::Clock& clock,
                           engine::Random& random);

    /// Registers the channel and, on the installation's first start only, asks for the
    /// permission to post.
    void Start();
    /// The app goes to the background (true) or comes back (false).
    void OnApplicationPause(bool paused);

    /// Asks for the permission to post now, whatever was asked before (the online reward's
    /// offer); nothing while a request is waiting for the player.
    void RequestPermission();
    /// True while the player has not answered a permission request.
    bool PermissionPending() const { return permissionPending_; }

    void PushNotification(std::string_view title, std::string_view text,
                          platform::LocalSeconds time);
    /// A developer aid: the first daily reminder half a minute from now.
    void TestNoti();
    /// The batch the app leaves behind when it goes to the background.
    void ScheduleReminders();
    void CancelAll();

    std::array<NotificationContent, 8> contents;
    std::array<NotificationContent, 4> contents2;

private:
    platform::LocalNotifications& notifications_;
    engine::KeyValueStore& store_;
    const engine::Clock& clock_;
    engine::Random& random_;
    bool permissionPending_ = false;
};

}  // namespace boltwise
