// The native-ad package for tests: each request waits until the test delivers an ad, fails it
// or pays for it; clicks are counted.
#pragma once

#include <string>
#include <vector>

#include "platform/nativeads/NativeAds.h"

namespace platform {

class FakeNativeAds final : public NativeAds {
public:
    void Load(NativeAdHolder& holder) override { pending_.push_back(&holder); }
    void Clicked(NativeAdHolder& holder) override { clicked_.push_back(&holder); }

    // --- scripting -------------------------------------------------------------------------
    /// Answers the holder's oldest pending request; false when it has none.
    bool Deliver(NativeAdHolder& holder, const NativeAdContent& ad);
    bool Fail(NativeAdHolder& holder, const std::string& error);
    /// An impression of the holder's ad earned `valueMicros`.
    void Pay(NativeAdHolder& holder, std::int64_t valueMicros) {
        holder.ReportPaid({valueMicros, "USD"});
    }

    /// Requests not yet answered, oldest first.
    const std::vector<NativeAdHolder*>& Pending() const { return pending_; }
    const std::vector<NativeAdHolder*>& Clicked() const { return clicked_; }

    /// A house-style ad whose ids all end in `n`.
    static NativeAdContent SampleAd(int n);

private:
    bool TakePending(NativeAdHolder& holder);

    std::vector<NativeAdHolder*> pending_;
    std::vector<NativeAdHolder*> clicked_;
};

}  // namespace platform
