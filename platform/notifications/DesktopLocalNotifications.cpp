/*
 * Keeps the channels, the permission and the sent notifications in memory and mirrors them to one
 * JSON file. The constructor loads that file; after that, each method that changes state updates
 * the members first and then calls Save, and a new one must do the same for its change to outlive
 * the run. Whether a notification is pending or displayed is not stored: it follows from comparing
 * its fire time with the clock's current local time at each query or cancel.
 */
#include "platform/notifications/DesktopLocalNotifications.h"

#include <algorithm>
#include <ctime>
#include <stdexcept>
#include <system_error>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace platform {

namespace {

using engine::Json;

/// An error text naming what is wrong in the schedule file; throws Json errors as it reads.
void ReadChannel(const Json& json, NotificationChannel& channel) {
    // The id and name are required: at() throws when one is missing, and Load then rejects the
    // whole file. The other fields fall back to defaults.
    channel.id = json.at("id").get<std::string>();
    channel.name = json.at("name").get<std::string>();
    channel.description = json.value("description", std::string{});
    // Clamping keeps the number inside the enum: 7 becomes 3 (High), -1 becomes 0 (None), and a
    // missing value gives 2 (Default).
    channel.importance =
        static_cast<NotificationImportance>(std::clamp(json.value("importance", 2), 0, 3));
    channel.group = json.value("group", std::string{});
}

}  // namespace

DesktopLocalNotifications::DesktopLocalNotifications(const engine::Clock& clock,
                                                     std::filesystem::path file,
                                                     std::optional<std::chrono::seconds> utcOffset)
    : clock_(clock), file_(std::move(file)), utcOffset_(utcOffset) {
    Load();
}

void DesktopLocalNotifications::Load() {
    std::error_code ec;
    // No file is a normal first start: the members keep their defaults and loadError_ stays empty.
    if (!std::filesystem::exists(file_, ec)) {
        return;
    }
    auto text = engine::ReadTextFile(file_);
    std::string problem;
    if (!text) {
        problem = text.error();
    } else if (auto json = engine::ParseJson(text.value()); !json) {
        problem = json.error();
    } else {
        try {
            const Json& root = json.value();
            // The lists are built in locals, so a bad entry halfway through leaves the members at
            // their defaults.
            std::vector<NotificationChannelGroup> groups;
            for (const Json& g : root.value("channelGroups", Json::array())) {
                groups.push_back({g.at("id").get<std::string>(), g.at("name").get<std::string>()});
            }
            std::vector<NotificationChannel> channels;
            for (const Json& c : root.value("channels", Json::array())) {
                ReadChannel(c, channels.emplace_back());
            }
            std::vector<ScheduledNotification> all;
            for (const Json& n : root.value("notifications", Json::array())) {
                ScheduledNotification entry;
                entry.channel = n.at("channel").get<std::string>();
                entry.id = n.at("id").get<int>();
                entry.title = n.at("title").get<std::string>();
                entry.text = n.at("text").get<std::string>();
                const auto fire = ParseLocalTime(n.at("fireTime").get<std::string>());
                if (!fire) {
                    throw std::runtime_error("notification " + std::to_string(entry.id) +
                                             " has no readable fireTime");
                }
                entry.fireTime = *fire;
                all.push_back(std::move(entry));
            }
            // A grant survives a relaunch only if the name Save wrote is exactly this text; any
            // other value, or none, reads back as NotRequested.
            const bool allowed = root.value("permission", std::string{}) == "Allowed";
            groups_ = std::move(groups);
            channels_ = std::move(channels);
            // The counter is stored apart from the list because cancelled notifications are gone
            // from it, so their ids could not be recovered from the entries left.
            schedule_.Restore(std::move(all), root.value("nextId", 1));
            permission_ =
                allowed ? NotificationPermission::Allowed : NotificationPermission::NotRequested;
            return;
        } catch (const Json::exception& e) {
            problem = engine::ReasonOf(e);
        } catch (const std::exception& e) {
            problem = e.what();
        }
    }
    // Only the failure paths get here, as a successful read has returned above.
    loadError_ = file_.string() + " is not a notification schedule: " + problem;
    std::filesystem::path kept = file_;
    // += appends to the file name itself, so schedule.json becomes schedule.json.bad. If the
    // rename fails, the old file stays until the next Save overwrites it.
    kept += ".bad";
    std::filesystem::rename(file_, kept, ec);
    engine::Log::Error(loadError_ + (ec ? "; it is replaced" : "; kept as " + kept.string()));
}

// The keys and value forms must match what Load reads. A failed write is only logged, so memory
// stays ahead of the file until a later Save succeeds.
void DesktopLocalNotifications::Save() const {
    Json root = Json::object();
    root["permission"] = std::string(NotificationPermissionName(permission_));
    root["nextId"] = schedule_.NextId();
    Json groups = Json::array();
    for (const auto& g : groups_) {
        groups.push_back({{"id", g.id}, {"name", g.name}});
    }
    root["channelGroups"] = std::move(groups);
    Json channels = Json::array();
    for (const auto& c : channels_) {
        channels.push_back({{"id", c.id},
                            {"name", c.name},
                            {"description", c.description},
                            {"importance", static_cast<int>(c.importance)},
                            {"group", c.group}});
    }
    root["channels"] = std::move(channels);
    Json notifications = Json::array();
    // Fired notifications are written too, since they count as displayed until CancelAllDisplayed
    // drops them.
    for (const auto& n : schedule_.All()) {
        notifications.push_back({{"channel", n.channel},
                                 {"id", n.id},
                                 {"title", n.title},
                                 {"text", n.text},
                                 {"fireTime", FormatLocalTime(n.fireTime)}});
    }
    root["notifications"] = std::move(notifications);
    if (auto written = engine::WriteTextFile(file_, engine::DumpJson(root, 4)); !written) {
        engine::Log::Error("the notification schedule is not saved: " + written.error());
    }
}

void DesktopLocalNotifications::RegisterChannelGroup(const NotificationChannelGroup& group) {
    // Erasing first keeps one entry per id: registering an id again replaces its details and moves
    // it to the end.
    std::erase_if(groups_, [&](const auto& g) { return g.id == group.id; });
    groups_.push_back(group);
    Save();
}

void DesktopLocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    std::erase_if(channels_, [&](const auto& c) { return c.id == channel.id; });
    channels_.push_back(channel);
    Save();
}

void DesktopLocalNotifications::RequestPermission(
    std::function<void(NotificationPermission)> answered) {
    // The grant is set and saved before the callback runs, so a callback that checks
    // PermissionStatus already sees Allowed. It is called before this method returns.
    permission_ = NotificationPermission::Allowed;
    Save();
    if (answered) {
        answered(permission_);
    }
}

int DesktopLocalNotifications::Send(std::string_view channel, std::string_view title,
                                    std::string_view text, LocalSeconds fireTime) {
    const int id = schedule_.Add(channel, title, text, fireTime);
    Save();
    return id;
}

void DesktopLocalNotifications::CancelAllScheduled() {
    // With a local time of 12:00:00, a notification due at 12:00:01 is dropped here, while one due
    // at 12:00:00 counts as displayed and stays.
    schedule_.DropScheduled(LocalTime(clock_.UtcNow()));
    Save();
}

void DesktopLocalNotifications::CancelAllDisplayed() {
    schedule_.DropDisplayed(LocalTime(clock_.UtcNow()));
    Save();
}

LocalSeconds DesktopLocalNotifications::LocalTime(engine::UtcSeconds utc) const {
    if (utcOffset_) {
        // A given offset applies to every moment alike: with 3600 seconds, 10:00:00 UTC becomes
        // 11:00:00.
        return LocalSeconds{utc.time_since_epoch() + *utcOffset_};
    }
    const std::time_t t = std::chrono::system_clock::to_time_t(utc);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_gmtoff is the zone's offset in seconds east of UTC at that very moment, so daylight
    // saving is followed: New York gives -18000 in January and -14400 in July.
    return LocalSeconds{utc.time_since_epoch() + std::chrono::seconds{local.tm_gmtoff}};
}

std::vector<ScheduledNotification> DesktopLocalNotifications::Pending() const {
    return schedule_.PendingAt(LocalTime(clock_.UtcNow()));
}

}  // namespace platform
