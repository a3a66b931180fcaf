// The phone's local notifications: channels grouped for the system settings, the permission
// to post, and notifications scheduled for a moment of the device's own clock face (its local
// time), as Android's notification center takes them.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Clock.h"

namespace platform {

/// A moment as the device's clock face shows it, in its own time zone.
using LocalSeconds = std::chrono::local_seconds;

enum class NotificationImportance { None, Low, Default, High };

struct NotificationChannelGroup {
    std::string id;
    std::string name;
};

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
    std::string group;
};

enum class NotificationPermission { NotRequested, RequestPending, Allowed, Denied };

std::string_view NotificationPermissionName(NotificationPermission permission);

struct ScheduledNotification {
    std::string channel;
    /// The platform's id for it, unique while the installation lasts.
    int id = 0;
    std::string title;
    std::string text;
    LocalSeconds fireTime{};

    bool operator==(const ScheduledNotification&) const = default;
};

class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;

    virtual void RegisterChannelGroup(const NotificationChannelGroup& group) = 0;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    /// Asks the player for the permission to post; `answered` gets the outcome once the
    /// player has answered, on the caller's thread. The status is RequestPending until then.
    virtual void RequestPermission(std::function<void(NotificationPermission)> answered) = 0;
    virtual NotificationPermission PermissionStatus() const = 0;

    /// Schedules one notification on a registered channel; returns the id it got.
    virtual int Send(std::string_view channel, std::string_view title, std::string_view text,
                     LocalSeconds fireTime) = 0;
    /// Drops every notification not yet fired.
    virtual void CancelAllScheduled() = 0;
    /// Takes every fired notification off the notification shade.
    virtual void CancelAllDisplayed() = 0;

    /// The device's local time at `utc`.
    virtual LocalSeconds LocalTime(engine::UtcSeconds utc) const = 0;
    /// The notifications not yet fired, earliest first (ties in the order they were sent).
    virtual std::vector<ScheduledNotification> Pending() const = 0;
};

}  // namespace platform

namespace platform {

/// The notifications sent and not cancelled, shared by the stand-ins: those whose moment has
/// come are on the shade, the others still scheduled.
class NotificationSchedule {
public:
    int Add(std::string_view channel, std::string_view title, std::string_view text,
            LocalSeconds fireTime);
    /// Drops the ones due after `localNow` (scheduled) or at or before it (displayed).
    void DropScheduled(LocalSeconds localNow);
    void DropDisplayed(LocalSeconds localNow);
    std::vector<ScheduledNotification> PendingAt(LocalSeconds localNow) const;

    const std::vector<ScheduledNotification>& All() const { return all_; }
    int NextId() const { return nextId_; }
    /// For a schedule read back from a file.
    void Restore(std::vector<ScheduledNotification> all, int nextId);

private:
    std::vector<ScheduledNotification> all_;
    int nextId_ = 1;
};

/// yyyy-MM-ddTHH:mm:ss, the form the desktop schedule file keeps.
std::string FormatLocalTime(LocalSeconds time);
std::optional<LocalSeconds> ParseLocalTime(std::string_view text);

}  // namespace platform
