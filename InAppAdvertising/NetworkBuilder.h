// Chainable setters for an AdsNetwork record. An enable setter given true lifts a disabled
// entry back to its index; given false it marks an enabled entry disabled; repeating a call
// changes nothing.
#pragma once

#include "InAppAdvertising/AdsNetwork.h"

namespace boltwise {

class NetworkBuilder {
public:
    NetworkBuilder() = delete;

    static AdsNetwork& SetOpenAdsEnable(AdsNetwork& network, bool enable);
    static AdsNetwork& SetInterstitialEnable(AdsNetwork& network, bool enable);
    static AdsNetwork& SetRewardEnable(AdsNetwork& network, bool enable);
    static AdsNetwork& SetBannerEnable(AdsNetwork& network, bool enable);

    static AdsNetwork& SetOpenAdsPriority(AdsNetwork& network, int priority);
    static AdsNetwork& SetInterstitialPriority(AdsNetwork& network, int priority);
    static AdsNetwork& SetRewardPriority(AdsNetwork& network, int priority);
    static AdsNetwork& SetBannerPriority(AdsNetwork& network, int priority);

    /// The entry with the format switched on or off (see above).
    static int Enable(int entry, bool enable);
};

}  // namespace boltwise
