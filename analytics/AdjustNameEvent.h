// The Adjust event token of each milestone, from the build settings.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace platform {
struct BuildConfig;
}

namespace boltwise {

class AdjustNameEvent {
public:
    /// The world's, set and cleared by the world.
    static AdjustNameEvent* instance;

    /// Reads the tokens and fills `NameEvent`.
    explicit AdjustNameEvent(const platform::BuildConfig& config);
    ~AdjustNameEvent();
    AdjustNameEvent(const AdjustNameEvent&) = delete;
    AdjustNameEvent& operator=(const AdjustNameEvent&) = delete;

    /// Fills `NameEvent` from the token fields.
    void AddEvent();
    /// The token of a milestone; "" when it has none.
    std::string Token(std::string_view milestone) const;
    /// The same through `instance`; "" when there is none.
    static std::string TokenOf(std::string_view milestone);

    std::string fs_level_win_30;
    std::string fs_level_win_40;
    std::string fs_level_win_50;
    std::string fs_level_win_60;
    std::string fs_level_win_70;
    std::string fs_level_win_80;
    std::string fs_force_ad_success_5;
    std::string fs_force_ad_success_10;
    std::string fs_force_ad_success_15;
    std::string fs_force_ad_success_20;
    std::string fs_force_ad_success_25;
    std::string fs_force_ad_success_30;
    std::string fs_reward_ad_success_1;
    std::string fs_reward_ad_success_2;
    std::string fs_reward_ad_success_3;
    std::string fs_reward_ad_success_4;
    std::string fs_reward_ad_success_5;
    std::string fs_total_session_1;
    std::string fs_total_session_2;
    std::string fs_total_session_3;
    std::string fs_total_session_4;
    std::string fs_total_session_5;

    std::map<std::string, std::string, std::less<>> NameEvent;

private:
    struct Field {
        const char* name;
        std::string AdjustNameEvent::*token;
    };
    static const Field kFields[22];
};

}  // namespace boltwise
