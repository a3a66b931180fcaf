// Local notifications for tests: registrations and sends are recorded, the permission request
// waits until the test answers it, and the device's time zone is whatever the test sets.
#pragma once

#include <chrono>
#include <functional>
#include <vector>

#include "platform/notifications/LocalNotifications.h"

namespace platform {

class FakeLocalNotifications final : public LocalNotifications {
public:
    explicit FakeLocalNotifications(const engine::Clock& clock) : clock_(clock) {}

    void RegisterChannelGroup(const NotificationChannelGroup& group) override;
    void RegisterChannel(const NotificationChannel& channel) override;
    void RequestPermission(std::function<void(NotificationPermission)> answered) override;
    NotificationPermission PermissionStatus() const override { return permission_; }
    int Send(std::string_view channel, std::string_view title, std::string_view text,
             LocalSeconds fireTime) override;
    void CancelAllScheduled() override;
    void CancelAllDisplayed() override;
    LocalSeconds LocalTime(engine::UtcSeconds utc) const override;
    std::vector<ScheduledNotification> Pending() const override;

    // --- scripting -------------------------------------------------------------------------
    /// The device's offset from UTC (east positive); 0 at first.
    void SetUtcOffset(std::chrono::seconds offset) { offset_ = offset; }
    /// The player answers a pending request; false when none is pending.
    bool AnswerPermission(NotificationPermission answer);

    const std::vector<NotificationChannelGroup>& Groups() const { return groups_; }
    const std::vector<NotificationChannel>& Channels() const { return channels_; }
    int PermissionRequests() const { return permissionRequests_; }
    /// Every send, cancelled or not, in order.
    const std::vector<ScheduledNotification>& Sent() const { return sent_; }
    int ScheduledCancels() const { return scheduledCancels_; }
    int DisplayedCancels() const { return displayedCancels_; }
    /// Those fired and still on the shade.
    std::vector<ScheduledNotification> Displayed() const;

private:
    const engine::Clock& clock_;
    std::chrono::seconds offset_{0};
    NotificationPermission permission_ = NotificationPermission::NotRequested;
    std::function<void(NotificationPermission)> answer_;
    std::vector<NotificationChannelGroup> groups_;
    std::vector<NotificationChannel> channels_;
    int permissionRequests_ = 0;
    std::vector<ScheduledNotification> sent_;
    NotificationSchedule schedule_;
    int scheduledCancels_ = 0;
    int displayedCancels_ = 0;
};

}  // namespace platform
