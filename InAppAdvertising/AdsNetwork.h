// The overrider's working record for one network: its format entries (index when enabled,
// index - 100 when disabled) and the priorities that order each format's segment.
#pragma once

namespace boltwise {

class AdsNetworkManager;

struct AdsNetwork {
    AdsNetworkManager* adsNetworkManager = nullptr;
    int openAds = 0;
    int interstitial = 0;
    int reward = 0;
    int banner = 0;
    int priorityOpenAds = 0;
    int priorityInterstitial = 0;
    int priorityReward = 0;
    int priorityBanner = 0;
};

}  // namespace boltwise
