// The game's analytics events where a rule decides a field (the sign of a change, the booster
// flag, a fixed reason text); everything else is a plain LogEvent on the tracker. Each event
// goes to the tracker its caller was handed.
#pragma once

#include <string>
#include <string_view>

#include "PerformanceTracker/FeatureEvents.h"

namespace boltwise {
class Tracker;
}  // namespace boltwise

namespace boltwise::GameEvents {

enum class ReviveReason { OutOfMove, OutOfTime };

/// A level's board has been set up (every start and restart).
void LevelStart(const Tracker& tracker, int level);
void LevelWin(const Tracker& tracker, int level, bool usedBooster);
/// The player restarts the level.
void LevelReplay(const Tracker& tracker, int level, bool usedBooster);
/// Extra moves or time granted after a rewarded ad.
void LevelRevive(const Tracker& tracker, int level, ReviveReason reason);

/// Every change of a booster count: "_out" for a change of zero or less, else "_in".
Feature_BOOSTER BoosterChange(Feature_BOOSTER::BOOSTER_NAME booster, int amount,
                              std::string_view placement);
/// Every direct change of the gem count: "_out" for a change of zero or less, else "_in".
Feature_HARD_CURRENCY GemChange(int amount, std::string_view placement);
/// A gem reward starts its flying-gems effect: always reported as "10".
void GemRewardFlyStarted(const Tracker& tracker, std::string_view placement);

void ShopOpened(const Tracker& tracker);
void ThemeUsed(const Tracker& tracker, int themeId);
void ThemePurchased(const Tracker& tracker, int themeId);
void ShopClosed(const Tracker& tracker);

}  // namespace boltwise::GameEvents
