// Records Adjust calls.
#include "platform/adjust/fake/FakeAdjust.h"

namespace platform {

void FakeAdjust::TrackEvent(std::string_view eventToken) {
    // One mutex guards both lists, so calls may be recorded from several threads.
    std::lock_guard lock(mutex_);
    tokens_.emplace_back(eventToken);
}

void FakeAdjust::TrackAdRevenue(const AdjustAdRevenue& revenue) {
    std::lock_guard lock(mutex_);
    revenues_.push_back(revenue);
}

// Returns a copy made under the lock, which a test can walk while further calls are recorded.
std::vector<std::string> FakeAdjust::EventTokens() const {
    std::lock_guard lock(mutex_);
    return tokens_;
}

std::vector<AdjustAdRevenue> FakeAdjust::Revenues() const {
    std::lock_guard lock(mutex_);
    return revenues_;
}

}  // namespace platform
