// Filled records for the game's events.
#include "PerformanceTracker/GameEvents.h"

#include "PerformanceTracker/TrackerManager.h"

namespace boltwise::GameEvents {
namespace {

using LS = Feature_LEVEL_STATUS;

// Reports "not used" explicitly: false becomes _0, which is a value of its own and differs from
// NONE, the state of a field nobody set.
LS::IS_USE_BOOSTER Booster(bool used) {
    return used ? LS::IS_USE_BOOSTER::_1 : LS::IS_USE_BOOSTER::_0;
}

// Shared by win and replay, which differ in the result. It returns the record unsent so that
// LevelReplay can still add its reason before logging.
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

// The result and both flags stay at NONE, since nothing about them is known when a level begins.
void LevelStart(int level) {
    LS record;
    record.action_type = LS::ACTION_TYPE::_start;
    record.action_name = LS::ACTION_NAME::_start;
    record.level = std::to_string(level);
    TrackerManager::LogEvent(record);
}

void LevelWin(int level, bool usedBooster) {
    TrackerManager::LogEvent(LevelEnd(level, usedBooster, LS::RESULT::_win));
}

// A restart counts as a lost level, and lose_reason is what tells it from other losses.
void LevelReplay(int level, bool usedBooster) {
    LS record = LevelEnd(level, usedBooster, LS::RESULT::_lose);
    record.lose_reason = "replay";
    TrackerManager::LogEvent(record);
}

void LevelRevive(int level, ReviveReason reason) {
    LS record;
    record.action_type = LS::ACTION_TYPE::_action;
    record.action_name = LS::ACTION_NAME::_revive;
    record.level = std::to_string(level);
    // Any reason other than OutOfMove is reported as "out_of_time", so a new ReviveReason member
    // needs its own case here.
    record.revive_reason = reason == ReviveReason::OutOfMove ? "out_of_move" : "out_of_time";
    record.revive_type = "ads_reward";
    TrackerManager::LogEvent(record);
}

// Builds the record without sending it; BoosterChanged does that. The value keeps its sign: 3
// gives _in with "3", -1 gives _out with "-1", and 0 gives _out with "0".
Feature_BOOSTER BoosterChange(Feature_BOOSTER::BOOSTER_NAME booster, int amount,
                              std::string_view placement) {
    return Feature_BOOSTER(
        Feature_BOOSTER::ACTION_TYPE::_action, booster,
        amount <= 0 ? Feature_BOOSTER::ACTION_NAME::_out : Feature_BOOSTER::ACTION_NAME::_in,
        std::string(placement), std::to_string(amount));
}

void BoosterChanged(Feature_BOOSTER::BOOSTER_NAME booster, int amount, std::string_view placement) {
    TrackerManager::LogEvent(BoosterChange(booster, amount, placement));
}

// Follows the sign rule of BoosterChange, so -50 gives _out with "-50". The amount goes before the
// placement here, as this record's constructor orders them.
Feature_HARD_CURRENCY GemChange(int amount, std::string_view placement) {
    return Feature_HARD_CURRENCY(Feature_HARD_CURRENCY::ACTION_TYPE::_action,
                                 amount <= 0 ? Feature_HARD_CURRENCY::ACTION_NAME::_out
                                             : Feature_HARD_CURRENCY::ACTION_NAME::_in,
                                 "gem", std::to_string(amount), std::string(placement));
}

void GemsChanged(int amount, std::string_view placement) {
    TrackerManager::LogEvent(GemChange(amount, placement));
}

void GemRewardFlyStarted(std::string_view placement) {
    // Built directly and not through GemChange, because the caller passes no amount.
    TrackerManager::LogEvent(Feature_HARD_CURRENCY(Feature_HARD_CURRENCY::ACTION_TYPE::_action,
                                                   Feature_HARD_CURRENCY::ACTION_NAME::_in, "gem",
                                                   "10", std::string(placement)));
}

void ShopOpened() {
    TrackerManager::LogEvent(Feature_SHOP(Feature_SHOP::ACTION_TYPE::_start));
}

// The theme's number goes into product_id as text, so theme 3 is "3"; shop_level stays empty.
void ThemeUsed(int themeId) {
    TrackerManager::LogEvent(Feature_SHOP(Feature_SHOP::ACTION_TYPE::_action,
                                          Feature_SHOP::ACTION_NAME::_use,
                                          std::to_string(themeId)));
}

void ThemePurchased(int themeId) {
    TrackerManager::LogEvent(Feature_SHOP(Feature_SHOP::ACTION_TYPE::_action,
                                          Feature_SHOP::ACTION_NAME::_purchase,
                                          std::to_string(themeId)));
}

void ShopClosed() {
    TrackerManager::LogEvent(Feature_SHOP(Feature_SHOP::ACTION_TYPE::_end));
}

// Like events, a property set before Firebase is ready is dropped and not kept for later, so it
// takes another call after readiness to report the level.
void UnlockLevel(int level) {
    TrackerManager::SetUserProperties(
        USER_PROPERTIES(USER_PROPERTIES_TYPE::unlock_level, std::to_string(level)));
}

void TimePlay(int seconds) {
    TrackerManager::SetUserProperties(
        USER_PROPERTIES(USER_PROPERTIES_TYPE::time_play, std::to_string(seconds)));
}

}  // namespace boltwise::GameEvents
