// Event names, member texts and the parameter lists of the analytics records.
#include "PerformanceTracker/FeatureEvents.h"

#include <array>
#include <string_view>

namespace boltwise {
namespace {

/// The text of an enumeration member whose value indexes `texts` (index 0 is NONE).
template <typename Enum, std::size_t N>
std::optional<std::string> MemberText(Enum value, const std::array<std::string_view, N>& texts) {
    // Widening to a signed type keeps a negative value negative, so the range check below can
    // reject it. A direct cast to an unsigned index would turn it into a huge number instead.
    const auto index = static_cast<long long>(value);
    // Index 0 is refused along with everything outside the table, so a member left at NONE never
    // reaches the event. With a table of 7 texts, values 1 to 6 give a text, while 0, 7 and -1
    // give nothing.
    if (index <= 0 || index >= static_cast<long long>(N)) {
        return std::nullopt;
    }
    // The cast back to an unsigned index relies on the check above. The text is copied into a
    // string that the caller owns.
    return std::string(texts[static_cast<std::size_t>(index)]);
}

// Turns a plain text field into the same optional form MemberText returns, so both kinds can stand
// side by side in one parameter list. Only an empty string counts as unset: a field holding "0" is
// still sent.
std::optional<std::string> Text(const std::string& field) {
    if (field.empty()) {
        return std::nullopt;
    }
    return field;
}

}  // namespace

// Makes one parameter and counts it. The count must go up exactly when a parameter is returned,
// because MakeParameters sizes its result by that number.
std::optional<Parameter> GenerateParameter(const std::string& name,
                                           const std::optional<std::string>& value,
                                           int& activeValue) {
    // The presence test has to come first, since the value may only be dereferenced when it is
    // set. An empty text is dropped just like an absent one, whichever helper produced it.
    if (!value || value->empty()) {
        return std::nullopt;
    }
    ++activeValue;
    return Parameter{name, *value};
}

// Writes into a slot that already exists and never grows the vector, so the caller must size the
// result beforehand. The index moves on only after a write, which packs the parameters without
// gaps: if the first of three is absent, the second lands in slot 0.
void PushParameter(const std::optional<Parameter>& parameter, std::vector<Parameter>& result,
                   int& currentIndex) {
    // An absent parameter or an index outside the vector leaves both the result and the index
    // untouched. The size is cast to int so that the comparison stays signed.
    if (!parameter || currentIndex < 0 || currentIndex >= static_cast<int>(result.size())) {
        return;
    }
    result[static_cast<std::size_t>(currentIndex)] = *parameter;
    ++currentIndex;
}

// Works in two passes: the first builds and counts the parameters that have a value, the second
// copies them into a list of exactly that size. The order of the fields is kept. For a loading
// screen event with the action "_start" and no duration, the count is 1 and the result holds
// action_name alone.
std::optional<std::vector<Parameter>> MakeParameters(FieldTexts fields) {
    int activeValue = 0;
    std::vector<std::optional<Parameter>> made;
    made.reserve(fields.size());
    for (const auto& [name, text] : fields) {
        made.push_back(GenerateParameter(name, text, activeValue));
    }
    // With no field set, the caller gets no list at all rather than an empty one, the same answer
    // as from the events that carry no parameters.
    if (activeValue == 0) {
        return std::nullopt;
    }
    // The slots start out default-constructed. The second pass fills every one of them, because
    // the count rose once for each parameter present in `made`.
    std::vector<Parameter> result(static_cast<std::size_t>(activeValue));
    int currentIndex = 0;
    for (const auto& parameter : made) {
        PushParameter(parameter, result, currentIndex);
    }
    return result;
}

// --- Feature_AD_TRACK

std::optional<std::string> Feature_AD_TRACK::ACTION_NAME_To_String(ACTION_NAME value) {
    // The position of a text is the numeric value of its member, so the two orders have to change
    // together. Value 3, for example, gives "_load_fail".
    static constexpr std::array<std::string_view, 7> texts{
        "", "_request", "_load", "_load_fail", "_show", "_show_fail", "_click"};
    return MemberText(value, texts);
}

std::optional<std::vector<Parameter>> Feature_AD_TRACK::ToParameters(
    std::string& _eventName) const {
    // The name is written before the list is built, so the caller has it even when no field is set
    // and the returned list is absent.
    _eventName = "ad_track";
    return MakeParameters({
        {"ad_source", Text(ad_source)},
        {"ad_platform", Text(ad_platform)},
        {"mediation_error_info", Text(mediation_error_info)},
        {"action_name", ACTION_NAME_To_String(action_name)},
        {"status_internet", Text(status_internet)},
        {"placement", Text(placement)},
        {"ad_format", Text(ad_format)},
        {"ad_unit_name", Text(ad_unit_name)},
        {"network_error_info", Text(network_error_info)},
    });
}

// --- Feature_SESSION_START, Feature_APP_REMOVE

std::optional<std::vector<Parameter>> Feature_SESSION_START::ToParameters(
    std::string& _eventName) const {
    // This event has a name and no parameters, so the absent list is its normal result and not a
    // failure.
    _eventName = "session_start";
    return std::nullopt;
}

std::optional<std::vector<Parameter>> Feature_APP_REMOVE::ToParameters(
    std::string& _eventName) const {
    _eventName = "app_remove";
    return std::nullopt;
}

// --- Feature_LEVEL_STATUS

std::optional<std::string> Feature_LEVEL_STATUS::ACTION_TYPE_To_String(ACTION_TYPE value) {
    // The same words sit at different positions in other events: "_action" is value 2 here but
    // value 1 in the shop event. The tables therefore cannot be shared between the enumerations.
    static constexpr std::array<std::string_view, 4> texts{"", "_start", "_action", "_end"};
    return MemberText(value, texts);
}

std::optional<std::string> Feature_LEVEL_STATUS::ACTION_NAME_To_String(ACTION_NAME value) {
    static constexpr std::array<std::string_view, 5> texts{"", "_start", "_revive", "_end",
                                                           "_surrender"};
    return MemberText(value, texts);
}

std::optional<std::string> Feature_LEVEL_STATUS::RESULT_To_String(RESULT value) {
    static constexpr std::array<std::string_view, 3> texts{"", "_win", "_lose"};
    return MemberText(value, texts);
}

// Value 2 means "no" and goes out as "_0"; NONE (0) goes out as nothing.
std::optional<std::string> Feature_LEVEL_STATUS::IS_USE_BOOSTER_To_String(IS_USE_BOOSTER value) {
    static constexpr std::array<std::string_view, 3> texts{"", "_1", "_0"};
    return MemberText(value, texts);
}

std::optional<std::string> Feature_LEVEL_STATUS::IS_VIEW_ADS_To_String(IS_VIEW_ADS value) {
    // Uses the same numbering as the booster flag: 1 goes out as "_1" and 2 as "_0". An explicit
    // "no" is thus sent, while a flag left at 0 is omitted.
    static constexpr std::array<std::string_view, 3> texts{"", "_1", "_0"};
    return MemberText(value, texts);
}

std::optional<std::vector<Parameter>> Feature_LEVEL_STATUS::ToParameters(
    std::string& _eventName) const {
    _eventName = "level_status";
    // Fields that do not apply to a given action are simply left unset. A record with only
    // action_type, action_name and level filled yields three parameters out of the eleven listed,
    // in this order.
    return MakeParameters({
        {"action_type", ACTION_TYPE_To_String(action_type)},
        {"action_name", ACTION_NAME_To_String(action_name)},
        {"level", Text(level)},
        {"step", Text(step)},
        {"result", RESULT_To_String(result)},
        {"duration", Text(duration)},
        {"lose_reason", Text(lose_reason)},
        {"is_use_booster", IS_USE_BOOSTER_To_String(is_use_booster)},
        {"is_view_ads", IS_VIEW_ADS_To_String(is_view_ads)},
        {"revive_reason", Text(revive_reason)},
        {"revive_type", Text(revive_type)},
    });
}

// --- Feature_BOOSTER

std::optional<std::string> Feature_BOOSTER::ACTION_TYPE_To_String(ACTION_TYPE value) {
    static constexpr std::array<std::string_view, 2> texts{"", "_action"};
    return MemberText(value, texts);
}

std::optional<std::string> Feature_BOOSTER::BOOSTER_NAME_To_String(BOOSTER_NAME value) {
    static constexpr std::array<std::string_view, 4> texts{"", "_rollback", "_addstick",
                                                           "_shuffercolor"};
    return MemberText(value, texts);
}

std::optional<std::string> Feature_BOOSTER::ACTION_NAME_To_String(ACTION_NAME value) {
    // Here "_out" is 1 and "_in" is 2, the reverse of the hard currency event, so a numeric value
    // must not be carried from one enumeration to the other.
    static constexpr std::array<std::string_view, 3> texts{"", "_out", "_in"};
    return MemberText(value, texts);
}

std::optional<std::vector<Parameter>> Feature_BOOSTER::ToParameters(std::string& _eventName) const {
    _eventName = "booster";
    return MakeParameters({
        {"action_type", ACTION_TYPE_To_String(action_type)},
        {"booster_name", BOOSTER_NAME_To_String(booster_name)},
        {"action_name", ACTION_NAME_To_String(action_name)},
        {"placement", Text(placement)},
        {"value", Text(value)},
    });
}

// --- Feature_SHOP

std::optional<std::string> Feature_SHOP::ACTION_TYPE_To_String(ACTION_TYPE value) {
    static constexpr std::array<std::string_view, 4> texts{"", "_action", "_start", "_end"};
    return MemberText(value, texts);
}

std::optional<std::string> Feature_SHOP::ACTION_NAME_To_String(ACTION_NAME value) {
    static constexpr std::array<std::string_view, 3> texts{"", "_use", "_purchase"};
    return MemberText(value, texts);
}

std::optional<std::vector<Parameter>> Feature_SHOP::ToParameters(std::string& _eventName) const {
    _eventName = "shop";
    return MakeParameters({
        {"action_type", ACTION_TYPE_To_String(action_type)},
        {"action_name", ACTION_NAME_To_String(action_name)},
        {"product_id", Text(product_id)},
        {"shop_level", Text(shop_level)},
    });
}

// --- Feature_HARD_CURRENCY

std::optional<std::string> Feature_HARD_CURRENCY::ACTION_TYPE_To_String(ACTION_TYPE value) {
    static constexpr std::array<std::string_view, 2> texts{"", "_action"};
    return MemberText(value, texts);
}

std::optional<std::string> Feature_HARD_CURRENCY::ACTION_NAME_To_String(ACTION_NAME value) {
    // The order is "_in" then "_out", opposite to the booster table.
    static constexpr std::array<std::string_view, 3> texts{"", "_in", "_out"};
    return MemberText(value, texts);
}

std::optional<std::vector<Parameter>> Feature_HARD_CURRENCY::ToParameters(
    std::string& _eventName) const {
    _eventName = "hard_currency";
    return MakeParameters({
        {"action_type", ACTION_TYPE_To_String(action_type)},
        {"action_name", ACTION_NAME_To_String(action_name)},
        {"currency", Text(currency)},
        {"value", Text(value)},
        {"placement", Text(placement)},
        {"group_placement", Text(group_placement)},
    });
}

// --- Feature_LOADING_SCREEN

std::optional<std::string> Feature_LOADING_SCREEN::ACTION_NAME_To_String(ACTION_NAME value) {
    static constexpr std::array<std::string_view, 3> texts{"", "_start", "_end"};
    return MemberText(value, texts);
}

std::optional<std::vector<Parameter>> Feature_LOADING_SCREEN::ToParameters(
    std::string& _eventName) const {
    _eventName = "loading_screen";
    return MakeParameters({
        {"action_name", ACTION_NAME_To_String(action_name)},
        {"duration", Text(duration)},
    });
}

// --- Feature_UI_STATUS

std::optional<std::string> Feature_UI_STATUS::ACTION_TYPE_To_String(ACTION_TYPE value) {
    static constexpr std::array<std::string_view, 2> texts{"", "_action"};
    return MemberText(value, texts);
}

std::optional<std::string> Feature_UI_STATUS::ACTION_NAME_To_String(ACTION_NAME value) {
    static constexpr std::array<std::string_view, 2> texts{"", "_click"};
    return MemberText(value, texts);
}

std::optional<std::vector<Parameter>> Feature_UI_STATUS::ToParameters(
    std::string& _eventName) const {
    _eventName = "ui_status";
    return MakeParameters({
        {"action_type", ACTION_TYPE_To_String(action_type)},
        {"action_name", ACTION_NAME_To_String(action_name)},
        {"placement", Text(placement)},
        {"button_name", Text(button_name)},
    });
}

// --- USER_PROPERTIES

std::optional<std::string> USER_PROPERTIES_TYPE_To_String(USER_PROPERTIES_TYPE value) {
    // There is no default branch: a value matching neither case leaves the switch and reaches the
    // empty return below.
    switch (value) {
        case USER_PROPERTIES_TYPE::unlock_level:
            return "unlock_level";
        case USER_PROPERTIES_TYPE::time_play:
            return "time_play";
    }
    return std::nullopt;
}

void USER_PROPERTIES::ToFirebaseProperties(std::string& propertyName,
                                           std::string& propertyValue) const {
    // A type without a text gives an empty property name. The value is still copied, so a caller
    // can recognise this case only by the name.
    propertyName = USER_PROPERTIES_TYPE_To_String(user_properties).value_or("");
    propertyValue = value;
}

// --- ML_EVENT_TYPE

std::optional<std::string> ML_EVENT_TYPE_To_String(ML_EVENT_TYPE value) {
    // Unlike the member tables above, this one has no empty entry at the front: value 0 is a real
    // event, "fs_force_ad_success_5". Inserting a name in the middle shifts every later one, so
    // the enumeration must change in step. The array size must also match the number of names, as
    // a larger one would leave empty texts at the end.
    static constexpr std::array<std::string_view, 28> names{
        "fs_force_ad_success_5",  "fs_force_ad_success_6",   "fs_force_ad_success_10",
        "fs_force_ad_success_15", "fs_force_ad_success_20",  "fs_force_ad_success_25",
        "fs_force_ad_success_30", "fs_reward_ad_success_1",  "fs_reward_ad_success_2",
        "fs_reward_ad_success_3", "fs_reward_ad_success_4",  "fs_reward_ad_success_5",
        "fs_total_session_1",     "fs_total_session_2",      "fs_total_session_3",
        "fs_total_session_4",     "fs_total_session_5",      "fs_level_win_30",
        "fs_level_win_40",        "fs_level_win_50",         "fs_level_win_60",
        "fs_level_win_70",        "fs_level_win_80",         "fs_banner_ad_success_8",
        "fs_banner_ad_success_9", "fs_banner_ad_success_10", "fs_banner_ad_success_11",
        "fs_banner_ad_success_12"};
    const auto index = static_cast<long long>(value);
    // Zero is accepted here, which is why MemberText cannot serve for this table. Value 7 gives
    // "fs_reward_ad_success_1", 27 gives the last name, and 28 or a negative value gives nothing.
    if (index < 0 || index >= static_cast<long long>(names.size())) {
        return std::nullopt;
    }
    return std::string(names[static_cast<std::size_t>(index)]);
}

}  // namespace boltwise
