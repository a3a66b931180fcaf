// The game's analytics events where a rule decides a field (the sign of a change, the booster
// flag, a fixed reason text); everything else is a plain TrackerManager::LogEvent call.
#pragma once

#include <string>
#include <string_view>

#include "PerformanceTracker/FeatureEvents.h"

namespace boltwise::GameEvents {

enum class ReviveReason { OutOfMove, OutOfTime };

/// A level's board has been set up (every start and restart).
void LevelStart(int level);
void LevelWin(int level, bool usedBooster);
/// The player restarts the level.
void LevelReplay(int level, bool usedBooster);
/// Extra moves or time granted after a rewarded ad.
void LevelRevive(int level, ReviveReason reason);

/// Every change of a booster count: "_out" for a change of zero or less, else "_in".
Feature_BOOSTER BoosterChange(Feature_BOOSTER::BOOSTER_NAME booster, int amount,
                              std::string_view placement);
void BoosterChanged(Feature_BOOSTER::BOOSTER_NAME booster, int amount, std::string_view placement);
/// Every direct change of the gem count: "_out" for a change of zero or less, else "_in".
Feature_HARD_CURRENCY GemChange(int amount, std::string_view placement);
void GemsChanged(int amount, std::string_view placement);
/// A gem reward starts its flying-gems effect: always reported as "10".
void GemRewardFlyStarted(std::string_view placement);

void ShopOpened();
void ThemeUsed(int themeId);
void ThemePurchased(int themeId);
void ShopClosed();

void UnlockLevel(int level);
void TimePlay(int seconds);

}  // namespace boltwise::GameEvents
