/*
 * Queues ad requests as holder pointers and answers them on command. Deliver and Fail both take
 * the holder's entry out first and then call back into the holder, so a holder has to outlive its
 * pending requests.
 */
#include "platform/nativeads/fake/FakeNativeAds.h"

#include <algorithm>

namespace platform {

bool FakeNativeAds::TakePending(NativeAdHolder& holder) {
    // The search runs from the front, so a holder with several requests waiting has its oldest one
    // removed and the others kept.
    const auto it = std::find(pending_.begin(), pending_.end(), &holder);
    if (it == pending_.end()) {
        return false;
    }
    pending_.erase(it);
    return true;
}

bool FakeNativeAds::Deliver(NativeAdHolder& holder, const NativeAdContent& ad) {
    // Taken before the holder is told, so a new request made by its listener is queued as a
    // separate entry.
    if (!TakePending(holder)) {
        return false;
    }
    holder.ShowLoaded(ad);
    return true;
}

bool FakeNativeAds::Fail(NativeAdHolder& holder, const std::string& error) {
    if (!TakePending(holder)) {
        return false;
    }
    holder.ReportFailed(error);
    return true;
}

// For 3 the headline is "Headline 3" and the icon "native/icon_3"; the AdChoices id is the same
// for each number.
NativeAdContent FakeNativeAds::SampleAd(int n) {
    const std::string k = std::to_string(n);
    return {"Headline " + k,     "Body " + k,        "native/icon_" + k,
            "native/image_" + k, "native/adchoices", "https://example.com/ad/" + k};
}

}  // namespace platform
