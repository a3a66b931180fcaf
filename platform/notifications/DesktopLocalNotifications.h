// Local notifications on the desktop: the schedule (channel, id, title, text, fire time) lives
// in a JSON file in the data folder, rewritten whole after every change, so a relaunch finds
// what the last run left pending and the developer panel can show it. Cancelled ones are
// dropped from the file. The permission is granted at the first request, as there is no
// system to ask; the time zone is the machine's unless one is given.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/notifications/LocalNotifications.h"

namespace platform {

class DesktopLocalNotifications final : public LocalNotifications {
public:
    /// Reads the schedule `file` leaves. A file that cannot be read as a schedule is logged as
    /// an error, kept beside it with ".bad" added, and replaced by an empty schedule.
    DesktopLocalNotifications(const engine::Clock& clock, std::filesystem::path file,
                              std::optional<std::chrono::seconds> utcOffset = std::nullopt);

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

    const std::vector<NotificationChannel>& Channels() const { return channels_; }
    /// Why the file found at start was set aside; empty when it was read or absent.
    const std::string& LoadError() const { return loadError_; }
    const std::filesystem::path& File() const { return file_; }

private:
    void Load();
    void Save() const;

    const engine::Clock& clock_;
    std::filesystem::path file_;
    std::optional<std::chrono::seconds> utcOffset_;
    NotificationPermission permission_ = NotificationPermission::NotRequested;
    std::vector<NotificationChannelGroup> groups_;
    std::vector<NotificationChannel> channels_;
    NotificationSchedule schedule_;
    std::string loadError_;
};

}  // namespace platform
