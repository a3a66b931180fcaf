// Event records: names, parameter order, left-out fields and member texts.
#include <gtest/gtest.h>

#include "PerformanceTracker/FeatureEvents.h"

namespace boltwise {
namespace {

using Params = std::vector<Parameter>;

struct RecordCase {
    // Becomes part of the test's name, so it must be unique among the cases and hold just letters,
    // digits or underscores.
    const char* label;
    // A factory rather than a record, because GoogleTest copies the cases and a unique_ptr cannot
    // be copied.
    std::function<std::unique_ptr<IParametersConvert>()> make;
    std::string eventName;
    // nullopt means that no parameter is left to send, which differs from an empty list.
    std::optional<Params> parameters;
};

// GoogleTest finds this overload through the type's namespace and prints the label in failure
// messages. Without it, the case would be dumped as raw bytes.
void PrintTo(const RecordCase& c, std::ostream* os) {
    *os << c.label;
}

// T is named by the caller and Fill is deduced from the lambda. The fill is captured by copy, so
// it outlives the call to Make, and each call of the result builds a fresh record. The inner
// lambda returns a unique_ptr to T, which std::function converts to the base type.
template <typename T, typename Fill>
std::function<std::unique_ptr<IParametersConvert>()> Make(Fill fill) {
    return [fill] {
        auto record = std::make_unique<T>();
        fill(*record);
        return record;
    };
}

class RecordToParameters : public testing::TestWithParam<RecordCase> {};

// Runs once per case. The vector comparison is sensitive to order, so a record that emits the
// right pairs in the wrong order fails too.
TEST_P(RecordToParameters, NameAndOrderedParameters) {
    const auto& c = GetParam();
    auto record = c.make();
    // A non-empty start value shows that ToParameters overwrites the name, even for records that
    // yield no parameters.
    std::string eventName = "stale";
    const auto parameters = record->ToParameters(eventName);
    EXPECT_EQ(eventName, c.eventName);
    EXPECT_EQ(parameters, c.parameters);
}

using LS = Feature_LEVEL_STATUS;

INSTANTIATE_TEST_SUITE_P(
    Records, RecordToParameters,
    testing::Values(
        RecordCase{"LevelStartTwoFields", Make<LS>([](LS& r) {
                       // The level is set first but expected second, so the output order comes
                       // from the record and not from the order of assignment.
                       r.level = "12";
                       r.action_type = LS::ACTION_TYPE::_start;
                   }),
                   "level_status", Params{{"action_type", "_start"}, {"level", "12"}}},
        RecordCase{"EveryLevelFieldInDeclaredOrder", Make<LS>([](LS& r) {
                       // The eleven fields are assigned in exactly the reverse of the expected
                       // order, so emitting them as they were set would fail on the first pair.
                       r.revive_type = "ads_reward";
                       r.revive_reason = "out_of_move";
                       r.is_view_ads = LS::IS_VIEW_ADS::_1;
                       r.is_use_booster = LS::IS_USE_BOOSTER::_0;
                       r.lose_reason = "replay";
                       r.duration = "31";
                       r.result = LS::RESULT::_lose;
                       r.step = "4";
                       r.level = "7";
                       r.action_name = LS::ACTION_NAME::_surrender;
                       r.action_type = LS::ACTION_TYPE::_end;
                   }),
                   "level_status",
                   Params{{"action_type", "_end"},
                          {"action_name", "_surrender"},
                          {"level", "7"},
                          {"step", "4"},
                          {"result", "_lose"},
                          {"duration", "31"},
                          {"lose_reason", "replay"},
                          {"is_use_booster", "_0"},
                          {"is_view_ads", "_1"},
                          {"revive_reason", "out_of_move"},
                          {"revive_type", "ads_reward"}}},
        RecordCase{"AllFieldsEmptyOrNone", Make<LS>([](LS& r) {
                       // An empty text and NONE both count as absent, just like the fields never
                       // touched. With nothing left, the result is nullopt instead of an empty
                       // list.
                       r.level = "";
                       r.is_use_booster = LS::IS_USE_BOOSTER::NONE;
                   }),
                   "level_status", std::nullopt},
        RecordCase{"UseBoosterNoneIsLeftOut", Make<LS>([](LS& r) {
                       // Dropping the NONE field must not take the level beside it along.
                       r.level = "3";
                       r.is_use_booster = LS::IS_USE_BOOSTER::NONE;
                   }),
                   "level_status", Params{{"level", "3"}}},
        RecordCase{"ValueOutsideTableIsLeftOut", Make<LS>([](LS& r) {
                       // The values 9 and -1 have no text in their enums, one lying above the
                       // range and one below it. Both fields are skipped, and the valid step is
                       // still sent.
                       r.result = static_cast<LS::RESULT>(9);
                       r.action_type = static_cast<LS::ACTION_TYPE>(-1);
                       r.step = "2";
                   }),
                   "level_status", Params{{"step", "2"}}},
        RecordCase{"SessionStart", Make<Feature_SESSION_START>([](auto&) {}), "session_start",
                   std::nullopt},
        RecordCase{"AppRemove", Make<Feature_APP_REMOVE>([](auto&) {}), "app_remove", std::nullopt},
        RecordCase{"BoosterOutIsOneInIsTwo", Make<Feature_BOOSTER>([](Feature_BOOSTER& r) {
                       // The constructor arguments follow the order of the expected parameters.
                       // The raw value 1 is cast on purpose to pin its meaning in this enum, which
                       // is "_out". The amount is a text, so the minus sign passes through
                       // unchanged.
                       r = Feature_BOOSTER(Feature_BOOSTER::ACTION_TYPE::_action,
                                           Feature_BOOSTER::BOOSTER_NAME::_shuffercolor,
                                           static_cast<Feature_BOOSTER::ACTION_NAME>(1),
                                           "use_booster", "-1");
                   }),
                   "booster",
                   Params{{"action_type", "_action"},
                          {"booster_name", "_shuffercolor"},
                          {"action_name", "_out"},
                          {"placement", "use_booster"},
                          {"value", "-1"}}},
        RecordCase{"HardCurrencyInIsOne", Make<Feature_HARD_CURRENCY>([](Feature_HARD_CURRENCY& r) {
                       // Here the raw value 1 means "_in", the opposite of the booster enum, so
                       // numbers must not be carried over between the two. The empty last argument
                       // adds no parameter.
                       r = Feature_HARD_CURRENCY(Feature_HARD_CURRENCY::ACTION_TYPE::_action,
                                                 static_cast<Feature_HARD_CURRENCY::ACTION_NAME>(1),
                                                 "gem", "10", "win_game", "");
                   }),
                   "hard_currency",
                   Params{{"action_type", "_action"},
                          {"action_name", "_in"},
                          {"currency", "gem"},
                          {"value", "10"},
                          {"placement", "win_game"}}},
        RecordCase{"AdTrackSparse", Make<Feature_AD_TRACK>([](Feature_AD_TRACK& r) {
                       // Five fields are set in mixed order and the rest stay unset. The gaps
                       // close up: the result holds five pairs in the record's order and no
                       // placeholders.
                       r.network_error_info = "no fill";
                       r.ad_format = "Interstitial";
                       r.status_internet = "0";
                       r.action_name = Feature_AD_TRACK::ACTION_NAME::_load_fail;
                       r.ad_platform = "ADMOB";
                   }),
                   "ad_track",
                   Params{{"ad_platform", "ADMOB"},
                          {"action_name", "_load_fail"},
                          {"status_internet", "0"},
                          {"ad_format", "Interstitial"},
                          {"network_error_info", "no fill"}}},
        RecordCase{"ShopEnd", Make<Feature_SHOP>([](Feature_SHOP& r) {
                       // With just the action type given, the remaining fields count as absent.
                       r = Feature_SHOP(Feature_SHOP::ACTION_TYPE::_end);
                   }),
                   "shop", Params{{"action_type", "_end"}}},
        RecordCase{
            "ShopPurchase", Make<Feature_SHOP>([](Feature_SHOP& r) {
                // The empty fourth argument is dropped, so three pairs remain from four arguments.
                r = Feature_SHOP(Feature_SHOP::ACTION_TYPE::_action,
                                 Feature_SHOP::ACTION_NAME::_purchase, "12", "");
            }),
            "shop",
            Params{{"action_type", "_action"}, {"action_name", "_purchase"}, {"product_id", "12"}}},
        RecordCase{"LoadingScreen", Make<Feature_LOADING_SCREEN>([](Feature_LOADING_SCREEN& r) {
                       r.action_name = Feature_LOADING_SCREEN::ACTION_NAME::_end;
                       r.duration = "3";
                   }),
                   "loading_screen", Params{{"action_name", "_end"}, {"duration", "3"}}},
        RecordCase{"UiStatus", Make<Feature_UI_STATUS>([](Feature_UI_STATUS& r) {
                       // The button is set first but the action comes first in the output, as the
                       // record orders them.
                       r.button_name = "btnPlay";
                       r.action_name = Feature_UI_STATUS::ACTION_NAME::_click;
                   }),
                   "ui_status", Params{{"action_name", "_click"}, {"button_name", "btnPlay"}}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(FeatureEvents, GenerateAndPushSkipAbsentValues) {
    // Passed by reference through the three calls. It goes up only when a parameter is really
    // made, so nullopt and the empty text leave it at 0 and "x" brings it to 1.
    int active = 0;
    EXPECT_EQ(GenerateParameter("a", std::nullopt, active), std::nullopt);
    EXPECT_EQ(GenerateParameter("b", std::string(), active), std::nullopt);
    EXPECT_EQ(active, 0);
    const auto made = GenerateParameter("c", std::string("x"), active);
    EXPECT_EQ(made, (Parameter{"c", "x"}));
    EXPECT_EQ(active, 1);

    // The list has its final size from the start, and PushParameter fills the slot at index
    // instead of growing it. With one slot, index goes from 0 to 1 and must then stop.
    std::vector<Parameter> result(1);
    int index = 0;
    PushParameter(std::nullopt, result, index);
    // An absent parameter uses up no slot, so the next real one still lands at position 0.
    EXPECT_EQ(index, 0);
    PushParameter(made, result, index);
    PushParameter(made, result, index);  // beyond the list: ignored, not written past the end
    EXPECT_EQ(index, 1);
    EXPECT_EQ(result[0], (Parameter{"c", "x"}));
}

TEST(FeatureEvents, UserPropertiesNameAndValue) {
    // The start value shows that the name is replaced rather than kept or appended to.
    std::string name = "stale";
    std::string value;
    USER_PROPERTIES{USER_PROPERTIES_TYPE::time_play, "360"}.ToFirebaseProperties(name, value);
    EXPECT_EQ(name, "time_play");
    EXPECT_EQ(value, "360");
    // The value 5 has no name. The name must become empty, because "time_play" is still in the
    // variable from the call before and would otherwise label the wrong property.
    USER_PROPERTIES{static_cast<USER_PROPERTIES_TYPE>(5), "1"}.ToFirebaseProperties(name, value);
    EXPECT_EQ(name, "");
    EXPECT_EQ(USER_PROPERTIES_TYPE_To_String(USER_PROPERTIES_TYPE::unlock_level), "unlock_level");
}

// These checks tie names to raw numbers, so inserting or reordering a milestone shifts the later
// values and shows up here. The samples come from the start, the middle and the end of the range.
TEST(FeatureEvents, MilestoneNamesByValue) {
    EXPECT_EQ(ML_EVENT_TYPE_To_String(static_cast<ML_EVENT_TYPE>(25)), "fs_banner_ad_success_10");
    EXPECT_EQ(ML_EVENT_TYPE_To_String(static_cast<ML_EVENT_TYPE>(0)), "fs_force_ad_success_5");
    EXPECT_EQ(ML_EVENT_TYPE_To_String(static_cast<ML_EVENT_TYPE>(12)), "fs_total_session_1");
    EXPECT_EQ(ML_EVENT_TYPE_To_String(static_cast<ML_EVENT_TYPE>(22)), "fs_level_win_80");
    EXPECT_EQ(ML_EVENT_TYPE_To_String(static_cast<ML_EVENT_TYPE>(27)), "fs_banner_ad_success_12");
    // The value 27 is the last with a name, so 28 is the first beyond the end and -1 the first
    // below the start. Both give nullopt, unlike an unknown user property, which gives an empty
    // name.
    EXPECT_EQ(ML_EVENT_TYPE_To_String(static_cast<ML_EVENT_TYPE>(28)), std::nullopt);
    EXPECT_EQ(ML_EVENT_TYPE_To_String(static_cast<ML_EVENT_TYPE>(-1)), std::nullopt);
}

}  // namespace
}  // namespace boltwise
