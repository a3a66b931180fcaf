// Milestone reports: when a counter reaches a threshold for the first time the milestone is
// flagged in the tracker's store, sent to Firebase (when ready) and tracked on Adjust.
#pragma once

#include <optional>
#include <span>

#include "PerformanceTracker/FeatureEvents.h"

namespace boltwise {

class Tracker;

class Milestones {
public:
    struct Milestone {
        ML_EVENT_TYPE type;
        int threshold;
    };

    Milestones() = delete;

    /// Each takes the counter after the caller has raised it and sends at most one milestone,
    /// the first due in the trigger's order; returns the one sent.
    static std::optional<ML_EVENT_TYPE> OnAppStart(const Tracker& tracker, int countSession);
    static std::optional<ML_EVENT_TYPE> OnLevelWon(const Tracker& tracker, int level);
    static std::optional<ML_EVENT_TYPE> OnRewardEarned(const Tracker& tracker, int countRewardAds);
    static std::optional<ML_EVENT_TYPE> OnInterstitialShown(const Tracker& tracker,
                                                            int countFullAds);

    static std::span<const Milestone> SessionMilestones();
    static std::span<const Milestone> LevelWinMilestones();
    static std::span<const Milestone> RewardMilestones();
    static std::span<const Milestone> InterstitialMilestones();

private:
    static std::optional<ML_EVENT_TYPE> SendFirstDue(const Tracker& tracker,
                                                     std::span<const Milestone> milestones,
                                                     int counter);
};

}  // namespace boltwise
