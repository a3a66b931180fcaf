/*
 * Plays the device from memory. A send goes into the schedule, which the cancels trim, and into a
 * separate record that they leave alone. What is pending or displayed is worked out at each call
 * from the clock plus the set offset, so changing either can move entries across.
 */
#include "platform/notifications/fake/FakeLocalNotifications.h"

namespace platform {

void FakeLocalNotifications::RegisterChannelGroup(const NotificationChannelGroup& group) {
    groups_.push_back(group);
}

void FakeLocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    channels_.push_back(channel);
}

void FakeLocalNotifications::RequestPermission(
    std::function<void(NotificationPermission)> answered) {
    ++permissionRequests_;
    permission_ = NotificationPermission::RequestPending;
    // A second request before the answer replaces this callback, so the first one is not called.
    answer_ = std::move(answered);
}

bool FakeLocalNotifications::AnswerPermission(NotificationPermission answer) {
    if (permission_ != NotificationPermission::RequestPending) {
        return false;
    }
    permission_ = answer;
    // The member is emptied before the call, so a callback that requests again keeps its new
    // callback and pending status.
    auto answered = std::move(answer_);
    answer_ = nullptr;
    if (answered) {
        answered(answer);
    }
    return true;
}

int FakeLocalNotifications::Send(std::string_view channel, std::string_view title,
                                 std::string_view text, LocalSeconds fireTime) {
    const int id = schedule_.Add(channel, title, text, fireTime);
    // Add appends, so the last entry is this one, id included.
    sent_.push_back(schedule_.All().back());
    return id;
}

void FakeLocalNotifications::CancelAllScheduled() {
    ++scheduledCancels_;
    schedule_.DropScheduled(LocalTime(clock_.UtcNow()));
}

void FakeLocalNotifications::CancelAllDisplayed() {
    ++displayedCancels_;
    schedule_.DropDisplayed(LocalTime(clock_.UtcNow()));
}

LocalSeconds FakeLocalNotifications::LocalTime(engine::UtcSeconds utc) const {
    return LocalSeconds{utc.time_since_epoch() + offset_};
}

std::vector<ScheduledNotification> FakeLocalNotifications::Pending() const {
    return schedule_.PendingAt(LocalTime(clock_.UtcNow()));
}

std::vector<ScheduledNotification> FakeLocalNotifications::Displayed() const {
    const LocalSeconds now = LocalTime(clock_.UtcNow());
    std::vector<ScheduledNotification> shown;
    for (const ScheduledNotification& n : schedule_.All()) {
        // An entry due right now counts as displayed, in line with DropDisplayed and PendingAt.
        if (n.fireTime <= now) {
            shown.push_back(n);
        }
    }
    return shown;
}

}  // namespace platform
