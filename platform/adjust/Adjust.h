// The Adjust operations the game uses: milestone events by token and ad revenue.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct AdjustAdRevenue {
    std::string source;  ///< "applovin_max_sdk", "admob_sdk", "publisher_sdk"
    double amount = 0;
    std::string currency;
    std::optional<std::string> network;
    std::optional<std::string> adUnit;
    std::optional<std::string> placement;

    bool operator==(const AdjustAdRevenue&) const = default;
};

class Adjust {
public:
    virtual ~Adjust() = default;

    virtual void TrackEvent(std::string_view eventToken) = 0;
    virtual void TrackAdRevenue(const AdjustAdRevenue& revenue) = 0;
};

}  // namespace platform
