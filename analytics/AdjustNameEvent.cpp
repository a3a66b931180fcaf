// Milestone name -> Adjust token.
#include "analytics/AdjustNameEvent.h"

#include "platform/config/BuildConfig.h"

namespace boltwise {

// Neither the constructor nor the destructor touches this pointer; whoever owns the object sets
// and clears it.
AdjustNameEvent* AdjustNameEvent::instance = nullptr;

// Makes the text key and the member pointer from one word, so they cannot drift apart. Renaming a
// field therefore also renames the key looked up in the build settings and the milestone that
// callers must pass.
#define BW_ADJUST_FIELD(name) \
    { #name, &AdjustNameEvent::name }
// The size has to match the number of rows here and in the header. With too few rows, the rest
// would be zeroed and the constructor would look up a null name.
const AdjustNameEvent::Field AdjustNameEvent::kFields[22] = {
    BW_ADJUST_FIELD(fs_level_win_30),        BW_ADJUST_FIELD(fs_level_win_40),
    BW_ADJUST_FIELD(fs_level_win_50),        BW_ADJUST_FIELD(fs_level_win_60),
    BW_ADJUST_FIELD(fs_level_win_70),        BW_ADJUST_FIELD(fs_level_win_80),
    BW_ADJUST_FIELD(fs_force_ad_success_5),  BW_ADJUST_FIELD(fs_force_ad_success_10),
    BW_ADJUST_FIELD(fs_force_ad_success_15), BW_ADJUST_FIELD(fs_force_ad_success_20),
    BW_ADJUST_FIELD(fs_force_ad_success_25), BW_ADJUST_FIELD(fs_force_ad_success_30),
    BW_ADJUST_FIELD(fs_reward_ad_success_1), BW_ADJUST_FIELD(fs_reward_ad_success_2),
    BW_ADJUST_FIELD(fs_reward_ad_success_3), BW_ADJUST_FIELD(fs_reward_ad_success_4),
    BW_ADJUST_FIELD(fs_reward_ad_success_5), BW_ADJUST_FIELD(fs_total_session_1),
    BW_ADJUST_FIELD(fs_total_session_2),     BW_ADJUST_FIELD(fs_total_session_3),
    BW_ADJUST_FIELD(fs_total_session_4),     BW_ADJUST_FIELD(fs_total_session_5),
};
#undef BW_ADJUST_FIELD

AdjustNameEvent::AdjustNameEvent(const platform::BuildConfig& config) {
    for (const auto& field : kFields) {
        this->*field.token = config.AdjustToken(field.name);
    }
    // Must follow the loop, since AddEvent copies the fields. A field changed later reaches Token
    // only after another AddEvent.
    AddEvent();
}

AdjustNameEvent::~AdjustNameEvent() = default;

void AdjustNameEvent::AddEvent() {
    for (const auto& field : kFields) {
        NameEvent[field.name] = this->*field.token;
    }
}

// The map's transparent comparison lets `find` take the view without building a string. An unknown
// milestone and one stored with an empty token look the same to the caller.
std::string AdjustNameEvent::Token(std::string_view milestone) const {
    const auto found = NameEvent.find(milestone);
    return found == NameEvent.end() ? std::string() : found->second;
}

std::string AdjustNameEvent::TokenOf(std::string_view milestone) {
    return instance == nullptr ? std::string() : instance->Token(milestone);
}

}  // namespace boltwise
