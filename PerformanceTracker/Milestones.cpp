// The milestone tables and the rule that sends the first due one per trigger.
#include "PerformanceTracker/Milestones.h"

#include <array>

#include "PerformanceTracker/TrackerManager.h"
#include "engine/KeyValueStore.h"
#include "platform/adjust/Adjust.h"

namespace boltwise {
namespace {

using M = ML_EVENT_TYPE;

// Thresholds rise from entry to entry, and the scan in SendFirstDue relies on that order to send
// the lowest unsent milestone first. A new entry belongs at its sorted place.
constexpr std::array<Milestones::Milestone, 5> kSession{{
    {M::fs_total_session_1, 1},
    {M::fs_total_session_2, 2},
    {M::fs_total_session_3, 3},
    {M::fs_total_session_4, 4},
    {M::fs_total_session_5, 5},
}};

// Sparse thresholds: with no flag set, a win at level 35 sends the 30 milestone, and a win at
// level 36 then sends nothing because 40 is not yet reached.
constexpr std::array<Milestones::Milestone, 6> kLevelWin{{
    {M::fs_level_win_30, 30},
    {M::fs_level_win_40, 40},
    {M::fs_level_win_50, 50},
    {M::fs_level_win_60, 60},
    {M::fs_level_win_70, 70},
    {M::fs_level_win_80, 80},
}};

constexpr std::array<Milestones::Milestone, 5> kReward{{
    {M::fs_reward_ad_success_1, 1},
    {M::fs_reward_ad_success_2, 2},
    {M::fs_reward_ad_success_3, 3},
    {M::fs_reward_ad_success_4, 4},
    {M::fs_reward_ad_success_5, 5},
}};

// fs_force_ad_success_6 exists among the event names but no trigger sends it.
constexpr std::array<Milestones::Milestone, 6> kInterstitial{{
    {M::fs_force_ad_success_5, 5},
    {M::fs_force_ad_success_10, 10},
    {M::fs_force_ad_success_15, 15},
    {M::fs_force_ad_success_20, 20},
    {M::fs_force_ad_success_25, 25},
    {M::fs_force_ad_success_30, 30},
}};

}  // namespace

std::span<const Milestones::Milestone> Milestones::SessionMilestones() {
    return kSession;
}
std::span<const Milestones::Milestone> Milestones::LevelWinMilestones() {
    return kLevelWin;
}
std::span<const Milestones::Milestone> Milestones::RewardMilestones() {
    return kReward;
}
std::span<const Milestones::Milestone> Milestones::InterstitialMilestones() {
    return kInterstitial;
}

std::optional<ML_EVENT_TYPE> Milestones::OnAppStart(const Tracker& tracker, int countSession) {
    return SendFirstDue(tracker, kSession, countSession);
}

std::optional<ML_EVENT_TYPE> Milestones::OnLevelWon(const Tracker& tracker, int level) {
    return SendFirstDue(tracker, kLevelWin, level);
}

std::optional<ML_EVENT_TYPE> Milestones::OnRewardEarned(const Tracker& tracker,
                                                        int countRewardAds) {
    return SendFirstDue(tracker, kReward, countRewardAds);
}

std::optional<ML_EVENT_TYPE> Milestones::OnInterstitialShown(const Tracker& tracker,
                                                             int countFullAds) {
    return SendFirstDue(tracker, kInterstitial, countFullAds);
}

// Walks the table from the front and stops at the first entry that is both unflagged and reached.
// With an interstitial counter of 12 and no flags, this call sends the 5 milestone, the next one
// at 13 sends the 10, and the one at 14 sends nothing. Passed thresholds are therefore caught up
// one trigger at a time.
std::optional<ML_EVENT_TYPE> Milestones::SendFirstDue(const Tracker& tracker,
                                                      std::span<const Milestone> milestones,
                                                      int counter) {
    const TrackerServices& services = tracker.Services();
    // Without a store there is no record of what was already sent, so nothing is reported, not
    // even to Adjust.
    if (services.store == nullptr) {
        return std::nullopt;
    }
    for (const auto& milestone : milestones) {
        // The event's name is also the key of its flag in the store, so renaming an event would
        // make players who already reached that milestone report it again.
        const std::string name = ML_EVENT_TYPE_To_String(milestone.type).value_or("");
        if (services.store->GetInt(name, 0) != 0 || counter < milestone.threshold) {
            continue;
        }
        // The flag is set even before Firebase is ready, so a milestone is never sent twice;
        // Adjust does not wait for Firebase.
        services.store->SetInt(name, 1);
        tracker.LogEventML(milestone.type);
        if (services.adjust != nullptr) {
            // Calling an empty std::function throws, hence the test before the lookup.
            const std::string token = services.adjustToken ? services.adjustToken(name) : "";
            services.adjust->TrackEvent(token);
        }
        return milestone.type;
    }
    return std::nullopt;
}

}  // namespace boltwise
