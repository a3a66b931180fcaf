// Adjust for tests: tracked events and revenue are recorded.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/adjust/Adjust.h"

namespace platform {

class FakeAdjust final : public Adjust {
public:
    void TrackEvent(std::string_view eventToken) override;
    void TrackAdRevenue(const AdjustAdRevenue& revenue) override;

    std::vector<std::string> EventTokens() const;
    std::vector<AdjustAdRevenue> Revenues() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::string> tokens_;
    std::vector<AdjustAdRevenue> revenues_;
};

}  // namespace platform
