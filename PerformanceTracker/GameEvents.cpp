// Filled records for the game's events.
#include "PerformanceTracker/GameEvents.h"

#include "PerformanceTracker/TrackerManager.h"

namespace boltwise::GameEvents {
namespace {

using LS = Feature_LEVEL_STATUS;

LS::IS_USE_BOOSTER Booster(bool used) {
    return used ? LS::IS_USE_BOOSTER::_1 : LS::IS_USE_BOOSTER::_0;
}

// Shared by LevelWin and LevelReplay, which differ in the result. It sets no lose_reason;
// LevelReplay adds that itself.
LS LevelEnd(int level, bool usedBooster, LS::RESULT result) {
    LS record;
    record.action_type = LS::ACTION_TYPE::_end;
    record.action_name = LS::ACTION_NAME::_end;
    record.level = std::to_string(level);
    record.result = result;
    record.is_use_booster = Booster(usedBooster);
    return record;
}

}  // namespace

// Sets only the action, its name and the level; the other fields keep their defaults.
void LevelStart(const Tracker& tracker, int level) {
    LS record;
    record.action_type = LS::ACTION_TYPE::_start;
    record.action_name = LS::ACTION_NAME::_start;
    record.level = std::to_string(level);
    tracker.LogEvent(record);
}

void LevelWin(const Tracker& tracker, int level, bool usedBooster) {
    tracker.LogEvent(LevelEnd(level, usedBooster, LS::RESULT::_win));
}

void LevelReplay(const Tracker& tracker, int level, bool usedBooster) {
    // A replay is logged as the end of a lost level, and the reason "replay" sets it apart from
    // other losses.
    LS record = LevelEnd(level, usedBooster, LS::RESULT::_lose);
    record.lose_reason = "replay";
    tracker.LogEvent(record);
}

void LevelRevive(const Tracker& tracker, int level, ReviveReason reason) {
    LS record;
    record.action_type = LS::ACTION_TYPE::_action;
    record.action_name = LS::ACTION_NAME::_revive;
    record.level = std::to_string(level);
    // Any reason other than OutOfMove is logged as out of time, so a new ReviveReason value needs
    // a case of its own here.
    record.revive_reason = reason == ReviveReason::OutOfMove ? "out_of_move" : "out_of_time";
    record.revive_type = "ads_reward";
    tracker.LogEvent(record);
}

// Only builds the record; logging it is up to the caller. The sign picks the direction and stays
// in the text, so -3 gives _out with "-3", and 0 also counts as _out.
Feature_BOOSTER BoosterChange(Feature_BOOSTER::BOOSTER_NAME booster, int amount,
                              std::string_view placement) {
    return Feature_BOOSTER(
        Feature_BOOSTER::ACTION_TYPE::_action, booster,
        amount <= 0 ? Feature_BOOSTER::ACTION_NAME::_out : Feature_BOOSTER::ACTION_NAME::_in,
        std::string(placement), std::to_string(amount));
}

// Follows the same sign rule as BoosterChange, but here the amount comes before the placement.
// Both are strings, so swapping them would still compile.
Feature_HARD_CURRENCY GemChange(int amount, std::string_view placement) {
    return Feature_HARD_CURRENCY(Feature_HARD_CURRENCY::ACTION_TYPE::_action,
                                 amount <= 0 ? Feature_HARD_CURRENCY::ACTION_NAME::_out
                                             : Feature_HARD_CURRENCY::ACTION_NAME::_in,
                                 "gem", std::to_string(amount), std::string(placement));
}

// Logs the event itself, unlike GemChange, and reports a fixed amount of 10 whatever the
// placement.
void GemRewardFlyStarted(const Tracker& tracker, std::string_view placement) {
    tracker.LogEvent(Feature_HARD_CURRENCY(Feature_HARD_CURRENCY::ACTION_TYPE::_action,
                                           Feature_HARD_CURRENCY::ACTION_NAME::_in, "gem", "10",
                                           std::string(placement)));
}

void ShopOpened(const Tracker& tracker) {
    // Opening and closing the shop carry only an action type, while the theme events between them
    // add a name and the theme id as text.
    tracker.LogEvent(Feature_SHOP(Feature_SHOP::ACTION_TYPE::_start));
}

void ThemeUsed(const Tracker& tracker, int themeId) {
    tracker.LogEvent(Feature_SHOP(Feature_SHOP::ACTION_TYPE::_action,
                                  Feature_SHOP::ACTION_NAME::_use, std::to_string(themeId)));
}

void ThemePurchased(const Tracker& tracker, int themeId) {
    tracker.LogEvent(Feature_SHOP(Feature_SHOP::ACTION_TYPE::_action,
                                  Feature_SHOP::ACTION_NAME::_purchase, std::to_string(themeId)));
}

void ShopClosed(const Tracker& tracker) {
    tracker.LogEvent(Feature_SHOP(Feature_SHOP::ACTION_TYPE::_end));
}

}  // namespace boltwise::GameEvents
