// The analytics event records: each turns itself into an event name and the ordered text
// parameters Firebase receives, leaving out every field without a value.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace boltwise {

// Name and text are owned here, so a parameter list stays valid after the record it came from is
// gone. Numbers travel as text too: level 12 is "12".
struct Parameter {
    std::string name;
    std::string value;

    // Compares name and value, so two parameter lists are equal only with the same entries in the
    // same order.
    bool operator==(const Parameter&) const = default;
};

// TrackerManager::LogEvent works through this interface alone and needs no knowledge of the
// concrete record. A result of nothing does not cancel the event: it is still sent under its name,
// with an empty parameter list.
class IParametersConvert {
public:
    // Virtual so that deleting a record through the interface also destroys the strings of the
    // derived type.
    virtual ~IParametersConvert() = default;
    /// Sets `_eventName` in every case; nothing when no field has a value.
    virtual std::optional<std::vector<Parameter>> ToParameters(std::string& _eventName) const = 0;
};

// A user property is a single name and value, not a list. TrackerManager::SetUserProperties passes
// in two empty strings and sends nothing if the name is still empty afterwards, so leaving the
// name empty is how an implementation cancels the call.
class IUserPropertiesConvert {
public:
    virtual ~IUserPropertiesConvert() = default;
    /// The name is left empty for a property type the back end does not know.
    virtual void ToFirebaseProperties(std::string& propertyName,
                                      std::string& propertyValue) const = 0;
};

/// A parameter when `value` has text (and one more in `activeValue`), else nothing.
std::optional<Parameter> GenerateParameter(const std::string& name,
                                           const std::optional<std::string>& value,
                                           int& activeValue);
/// Stores a given parameter at result[currentIndex] and moves the index on.
void PushParameter(const std::optional<Parameter>& parameter, std::vector<Parameter>& result,
                   int& currentIndex);

/// Fields in declared order, each already turned into its text (nothing when absent).
using FieldTexts = std::initializer_list<std::pair<const char*, std::optional<std::string>>>;
/// The parameters of the fields that have text, in field order; nothing when none has.
std::optional<std::vector<Parameter>> MakeParameters(FieldTexts fields);

// Enumerations start at NONE and texts start empty, so a caller sets just the fields that apply to
// the ad step it reports and leaves the rest alone.
struct Feature_AD_TRACK final : IParametersConvert {
    enum class ACTION_NAME {
        NONE = 0,
        _request = 1,
        _load = 2,
        _load_fail = 3,
        _show = 4,
        _show_fail = 5,
        _click = 6
    };

    std::string ad_source;
    std::string ad_platform;
    std::string mediation_error_info;
    ACTION_NAME action_name = ACTION_NAME::NONE;
    std::string status_internet;
    std::string placement;
    std::string ad_format;
    std::string ad_unit_name;
    std::string network_error_info;

    // The optional result lets a value have no text at all, which is the form MakeParameters
    // expects for a field it should leave out.
    static std::optional<std::string> ACTION_NAME_To_String(ACTION_NAME value);
    std::optional<std::vector<Parameter>> ToParameters(std::string& _eventName) const override;
};

// With no fields to fill, the record carries nothing but the event name that ToParameters sets.
struct Feature_SESSION_START final : IParametersConvert {
    std::optional<std::vector<Parameter>> ToParameters(std::string& _eventName) const override;
};

struct Feature_APP_REMOVE final : IParametersConvert {
    std::optional<std::vector<Parameter>> ToParameters(std::string& _eventName) const override;
};

// One record type covers a level from start to end; action_type and action_name together say which
// moment is meant. GameEvents uses _start with _start, _action with _revive, and _end with _end,
// and fills the remaining fields to suit.
struct Feature_LEVEL_STATUS final : IParametersConvert {
    enum class ACTION_TYPE { NONE = 0, _start = 1, _action = 2, _end = 3 };
    enum class ACTION_NAME { NONE = 0, _start = 1, _revive = 2, _end = 3, _surrender = 4 };
    enum class RESULT { NONE = 0, _win = 1, _lose = 2 };
    // An identifier cannot begin with a digit, hence the underscore. The numeric values do not
    // match the names: _0 is 2, because 0 is taken by NONE. Choose a member by name, since casting
    // false would give NONE, "not given", and not _0.
    enum class IS_USE_BOOSTER { NONE = 0, _1 = 1, _0 = 2 };
    enum class IS_VIEW_ADS { NONE = 0, _1 = 1, _0 = 2 };

    ACTION_TYPE action_type = ACTION_TYPE::NONE;
    ACTION_NAME action_name = ACTION_NAME::NONE;
    // Kept as text so that "not given" (empty) differs from a real level 0, which is "0".
    std::string level;
    std::string step;
    // Meaningful for an ended level; the start and revive events in GameEvents leave it at NONE.
    RESULT result = RESULT::NONE;
    std::string duration;
    std::string lose_reason;
    IS_USE_BOOSTER is_use_booster = IS_USE_BOOSTER::NONE;
    IS_VIEW_ADS is_view_ads = IS_VIEW_ADS::NONE;
    std::string revive_reason;
    std::string revive_type;

    // The converters are static because they depend on the value alone, so a text can be had
    // without building a record.
    static std::optional<std::string> ACTION_TYPE_To_String(ACTION_TYPE value);
    static std::optional<std::string> ACTION_NAME_To_String(ACTION_NAME value);
    static std::optional<std::string> RESULT_To_String(RESULT value);
    static std::optional<std::string> IS_USE_BOOSTER_To_String(IS_USE_BOOSTER value);
    static std::optional<std::string> IS_VIEW_ADS_To_String(IS_VIEW_ADS value);
    std::optional<std::vector<Parameter>> ToParameters(std::string& _eventName) const override;
};

struct Feature_BOOSTER final : IParametersConvert {
    enum class ACTION_TYPE { NONE = 0, _action = 1 };
    enum class BOOSTER_NAME { NONE = 0, _rollback = 1, _addstick = 2, _shuffercolor = 3 };
    enum class ACTION_NAME { NONE = 0, _out = 1, _in = 2 };

    Feature_BOOSTER() = default;
    // The strings are taken by value and moved in, so a temporary such as std::to_string(amount)
    // is not copied. In each initializer the name outside the parentheses is the field and the one
    // inside is the argument. Placement comes before value here, the other way round from
    // Feature_HARD_CURRENCY; both are strings, so the compiler will not notice a swap.
    Feature_BOOSTER(ACTION_TYPE action_type, BOOSTER_NAME booster_name, ACTION_NAME action_name,
                    std::string placement = {}, std::string value = {})
        : action_type(action_type),
          booster_name(booster_name),
          action_name(action_name),
          placement(std::move(placement)),
          value(std::move(value)) {}

    ACTION_TYPE action_type = ACTION_TYPE::NONE;
    BOOSTER_NAME booster_name = BOOSTER_NAME::NONE;
    ACTION_NAME action_name = ACTION_NAME::NONE;
    std::string placement;
    // Holds the signed amount when built by BoosterChange: a change of -1 gives "-1" together with
    // _out.
    std::string value;

    static std::optional<std::string> ACTION_TYPE_To_String(ACTION_TYPE value);
    static std::optional<std::string> BOOSTER_NAME_To_String(BOOSTER_NAME value);
    static std::optional<std::string> ACTION_NAME_To_String(ACTION_NAME value);
    std::optional<std::vector<Parameter>> ToParameters(std::string& _eventName) const override;
};

// Covers a shop visit (_start and _end) as well as what happens inside it (_action, with
// action_name telling use from purchase).
struct Feature_SHOP final : IParametersConvert {
    enum class ACTION_TYPE { NONE = 0, _action = 1, _start = 2, _end = 3 };
    enum class ACTION_NAME { NONE = 0, _use = 1, _purchase = 2 };

    Feature_SHOP() = default;
    // With a single argument, as for opening and closing the shop, action_name stays NONE and both
    // texts stay empty.
    Feature_SHOP(ACTION_TYPE action_type, ACTION_NAME action_name = ACTION_NAME::NONE,
                 std::string product_id = {}, std::string shop_level = {})
        : action_type(action_type),
          action_name(action_name),
          product_id(std::move(product_id)),
          shop_level(std::move(shop_level)) {}

    ACTION_TYPE action_type = ACTION_TYPE::NONE;
    ACTION_NAME action_name = ACTION_NAME::NONE;
    std::string product_id;
    std::string shop_level;

    static std::optional<std::string> ACTION_TYPE_To_String(ACTION_TYPE value);
    static std::optional<std::string> ACTION_NAME_To_String(ACTION_NAME value);
    std::optional<std::vector<Parameter>> ToParameters(std::string& _eventName) const override;
};

struct Feature_HARD_CURRENCY final : IParametersConvert {
    enum class ACTION_TYPE { NONE = 0, _action = 1 };
    // The numbers run opposite to Feature_BOOSTER::ACTION_NAME, where _out is 1 and _in is 2, so a
    // value must not be carried between the two by a cast.
    enum class ACTION_NAME { NONE = 0, _in = 1, _out = 2 };

    Feature_HARD_CURRENCY() = default;
    // The order is currency, value, placement, group_placement, all strings with empty defaults; a
    // caller who needs a later one has to supply those before it.
    Feature_HARD_CURRENCY(ACTION_TYPE action_type, ACTION_NAME action_name,
                          std::string currency = {}, std::string value = {},
                          std::string placement = {}, std::string group_placement = {})
        : action_type(action_type),
          action_name(action_name),
          currency(std::move(currency)),
          value(std::move(value)),
          placement(std::move(placement)),
          group_placement(std::move(group_placement)) {}

    ACTION_TYPE action_type = ACTION_TYPE::NONE;
    ACTION_NAME action_name = ACTION_NAME::NONE;
    std::string currency;
    std::string value;
    std::string placement;
    std::string group_placement;

    static std::optional<std::string> ACTION_TYPE_To_String(ACTION_TYPE value);
    static std::optional<std::string> ACTION_NAME_To_String(ACTION_NAME value);
    std::optional<std::vector<Parameter>> ToParameters(std::string& _eventName) const override;
};

struct Feature_LOADING_SCREEN final : IParametersConvert {
    enum class ACTION_NAME { NONE = 0, _start = 1, _end = 2 };

    Feature_LOADING_SCREEN() = default;
    // Explicit because the duration has a default: without it a bare ACTION_NAME would convert
    // silently to a whole record.
    explicit Feature_LOADING_SCREEN(ACTION_NAME action_name, std::string duration = {})
        : action_name(action_name), duration(std::move(duration)) {}

    ACTION_NAME action_name = ACTION_NAME::NONE;
    std::string duration;

    static std::optional<std::string> ACTION_NAME_To_String(ACTION_NAME value);
    std::optional<std::vector<Parameter>> ToParameters(std::string& _eventName) const override;
};

struct Feature_UI_STATUS final : IParametersConvert {
    enum class ACTION_TYPE { NONE = 0, _action = 1 };
    enum class ACTION_NAME { NONE = 0, _click = 1 };

    Feature_UI_STATUS() = default;
    // Both enumerations are required, while either text may be left off and then stays empty.
    Feature_UI_STATUS(ACTION_TYPE action_type, ACTION_NAME action_name, std::string placement = {},
                      std::string button_name = {})
        : action_type(action_type),
          action_name(action_name),
          placement(std::move(placement)),
          button_name(std::move(button_name)) {}

    ACTION_TYPE action_type = ACTION_TYPE::NONE;
    ACTION_NAME action_name = ACTION_NAME::NONE;
    std::string placement;
    std::string button_name;

    static std::optional<std::string> ACTION_TYPE_To_String(ACTION_TYPE value);
    static std::optional<std::string> ACTION_NAME_To_String(ACTION_NAME value);
    std::optional<std::vector<Parameter>> ToParameters(std::string& _eventName) const override;
};

// There is no NONE member here, so a value of this type names a real property from the start.
enum class USER_PROPERTIES_TYPE { unlock_level = 0, time_play = 1 };

// The result is optional because a cast can produce a value that matches no member.
std::optional<std::string> USER_PROPERTIES_TYPE_To_String(USER_PROPERTIES_TYPE value);

struct USER_PROPERTIES final : IUserPropertiesConvert {
    USER_PROPERTIES() = default;
    USER_PROPERTIES(USER_PROPERTIES_TYPE user_properties, std::string value)
        : user_properties(user_properties), value(std::move(value)) {}

    // A default-constructed record therefore refers to unlock_level with an empty value, not to
    // "no property"; use the two-argument constructor to state both.
    USER_PROPERTIES_TYPE user_properties = USER_PROPERTIES_TYPE::unlock_level;
    std::string value;

    void ToFirebaseProperties(std::string& propertyName, std::string& propertyValue) const override;
};

/// Milestone events, sent by the member's name with no parameters.
enum class ML_EVENT_TYPE {
    // The numbers are positions, not thresholds: fs_force_ad_success_10 is 2, and its threshold of
    // 10 is in the tables of Milestones.cpp. The name is also the store key of the sent flag, so
    // renaming a member loses its flag and makes the milestone due again for existing players.
    fs_force_ad_success_5 = 0,
    fs_force_ad_success_6 = 1,
    fs_force_ad_success_10 = 2,
    fs_force_ad_success_15 = 3,
    fs_force_ad_success_20 = 4,
    fs_force_ad_success_25 = 5,
    fs_force_ad_success_30 = 6,
    fs_reward_ad_success_1 = 7,
    fs_reward_ad_success_2 = 8,
    fs_reward_ad_success_3 = 9,
    fs_reward_ad_success_4 = 10,
    fs_reward_ad_success_5 = 11,
    fs_total_session_1 = 12,
    fs_total_session_2 = 13,
    fs_total_session_3 = 14,
    fs_total_session_4 = 15,
    fs_total_session_5 = 16,
    fs_level_win_30 = 17,
    fs_level_win_40 = 18,
    fs_level_win_50 = 19,
    fs_level_win_60 = 20,
    fs_level_win_70 = 21,
    fs_level_win_80 = 22,
    fs_banner_ad_success_8 = 23,
    fs_banner_ad_success_9 = 24,
    fs_banner_ad_success_10 = 25,
    fs_banner_ad_success_11 = 26,
    fs_banner_ad_success_12 = 27,
};

/// The member's name; nothing for a value outside the enumeration.
std::optional<std::string> ML_EVENT_TYPE_To_String(ML_EVENT_TYPE value);

}  // namespace boltwise
