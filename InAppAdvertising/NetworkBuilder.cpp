// The AdsNetwork setters.
#include "InAppAdvertising/NetworkBuilder.h"

#include "InAppAdvertising/IAAController.h"

namespace boltwise {

// Switches ad formats on or off in a network record and sets their ranks, handing the same record
// back so that calls chain. One int holds both a format's index and its state: disabling subtracts
// ACTIVE_NUMBER and enabling adds it back, so 1 becomes 1 - ACTIVE_NUMBER and then 1 again. The
// sign tells the state, which needs the index to stay below ACTIVE_NUMBER.
int NetworkBuilder::Enable(int entry, bool enable) {
    if (enable && entry < 0) {
        return entry + IAAController::ACTIVE_NUMBER;
    }
    if (!enable && entry >= 0) {
        return entry - IAAController::ACTIVE_NUMBER;
    }
    return entry;
}

AdsNetwork& NetworkBuilder::SetOpenAdsEnable(AdsNetwork& network, bool enable) {
    network.openAds = Enable(network.openAds, enable);
    return network;
}

AdsNetwork& NetworkBuilder::SetInterstitialEnable(AdsNetwork& network, bool enable) {
    network.interstitial = Enable(network.interstitial, enable);
    return network;
}

AdsNetwork& NetworkBuilder::SetRewardEnable(AdsNetwork& network, bool enable) {
    network.reward = Enable(network.reward, enable);
    return network;
}

AdsNetwork& NetworkBuilder::SetBannerEnable(AdsNetwork& network, bool enable) {
    network.banner = Enable(network.banner, enable);
    return network;
}

// Ranks are overwritten as given and kept apart from the enable entries.
AdsNetwork& NetworkBuilder::SetOpenAdsPriority(AdsNetwork& network, int priority) {
    network.priorityOpenAds = priority;
    return network;
}

AdsNetwork& NetworkBuilder::SetInterstitialPriority(AdsNetwork& network, int priority) {
    network.priorityInterstitial = priority;
    return network;
}

AdsNetwork& NetworkBuilder::SetRewardPriority(AdsNetwork& network, int priority) {
    network.priorityReward = priority;
    return network;
}

AdsNetwork& NetworkBuilder::SetBannerPriority(AdsNetwork& network, int priority) {
    network.priorityBanner = priority;
    return network;
}

}  // namespace boltwise
