/*
 * Keeps the notifications sent and not dropped, and turns local times into text and back. Whether
 * an entry is scheduled or displayed is not stored: queries and drops compare its fire time with
 * the local time the caller passes, so an entry changes sides as that time advances. Ids come from
 * one counter, which restoring a list raises past the ids in it.
 */
#include "platform/notifications/LocalNotifications.h"

#include <algorithm>
#include <cstdio>

namespace platform {

std::string_view NotificationPermissionName(NotificationPermission permission) {
    switch (permission) {
        case NotificationPermission::NotRequested:
            return "NotRequested";
        case NotificationPermission::RequestPending:
            return "RequestPending";
        case NotificationPermission::Allowed:
            return "Allowed";
        case NotificationPermission::Denied:
            return "Denied";
    }
    return "Unknown";
}

int NotificationSchedule::Add(std::string_view channel, std::string_view title,
                              std::string_view text, LocalSeconds fireTime) {
    const int id = nextId_++;
    all_.push_back({std::string(channel), id, std::string(title), std::string(text), fireTime});
    return id;
}

// An entry due exactly at `localNow` stays here and goes in DropDisplayed. The two tests must
// remain exact opposites, or an entry could escape both cancels.
void NotificationSchedule::DropScheduled(LocalSeconds localNow) {
    std::erase_if(all_, [&](const ScheduledNotification& n) { return n.fireTime > localNow; });
}

void NotificationSchedule::DropDisplayed(LocalSeconds localNow) {
    std::erase_if(all_, [&](const ScheduledNotification& n) { return n.fireTime <= localNow; });
}

std::vector<ScheduledNotification> NotificationSchedule::PendingAt(LocalSeconds localNow) const {
    std::vector<ScheduledNotification> pending;
    std::copy_if(all_.begin(), all_.end(), std::back_inserter(pending),
                 [&](const ScheduledNotification& n) { return n.fireTime > localNow; });
    // The copy is in the order of adding, and a stable sort keeps that order among equal fire
    // times.
    std::stable_sort(pending.begin(), pending.end(),
                     [](const auto& a, const auto& b) { return a.fireTime < b.fireTime; });
    return pending;
}

void NotificationSchedule::Restore(std::vector<ScheduledNotification> all, int nextId) {
    all_ = std::move(all);
    nextId_ = nextId;
    for (const ScheduledNotification& n : all_) {
        // A counter saved too low cannot hand out an id twice: nextId 3 with ids 2 and 7 gives 8.
        nextId_ = std::max(nextId_, n.id + 1);
    }
}

std::string FormatLocalTime(LocalSeconds time) {
    // Floor rounds down before 1970 too, so the time of day is not negative: second -1 becomes
    // 1969-12-31T23:59:59.
    const auto day = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss clock{time - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

std::optional<LocalSeconds> ParseLocalTime(std::string_view text) {
    int y = 0;
    unsigned mo = 0, d = 0;
    int h = 0, mi = 0, s = 0;
    char tail = 0;
    // sscanf needs a terminating null, which a string_view does not promise.
    const std::string copy(text);
    // The extra %c catches trailing text. Only exactly six conversions pass:
    // "2024-05-01T10:00:00Z" makes seven and a text without seconds makes five, so both are
    // refused.
    if (std::sscanf(copy.c_str(), "%4d-%2u-%2uT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) !=
        6) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year{y}, std::chrono::month{mo},
                                           std::chrono::day{d}};
    // sscanf limits only the digits, so 30 February or 24:00:00 gets this far and is refused here.
    if (!date.ok() || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) {
        return std::nullopt;
    }
    return LocalSeconds{std::chrono::local_days{date}.time_since_epoch()} + std::chrono::hours{h} +
           std::chrono::minutes{mi} + std::chrono::seconds{s};
}

}  // namespace platform
