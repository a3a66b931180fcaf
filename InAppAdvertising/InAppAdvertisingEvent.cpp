// Storage of the process-wide ad events.
#include "InAppAdvertising/InAppAdvertisingEvent.h"

namespace boltwise {

namespace {
// Holds one object per event at namespace scope and hands out references to it, so whoever raises
// an event and whoever listens reach the same object from anywhere in the process.
AdEvent onLoadingAds;
AdEvent onAdsLoaded;
AdErrorEvent onAdsFailToLoad;
AdEvent onAdsDisplay;
AdDisplayFailEvent onAdsDisplayFail;
AdEvent onAdsClick;
AdEvent onEarnReward;
BannerStatusEvent onBannerChangeStatus;
}  // namespace

AdEvent& InAppAdvertisingEvent::OnLoadingAds() {
    return onLoadingAds;
}
AdEvent& InAppAdvertisingEvent::OnAdsLoaded() {
    return onAdsLoaded;
}
AdErrorEvent& InAppAdvertisingEvent::OnAdsFailToLoad() {
    return onAdsFailToLoad;
}
AdEvent& InAppAdvertisingEvent::OnAdsDisplay() {
    return onAdsDisplay;
}
AdDisplayFailEvent& InAppAdvertisingEvent::OnAdsDisplayFail() {
    return onAdsDisplayFail;
}
AdEvent& InAppAdvertisingEvent::OnAdsClick() {
    return onAdsClick;
}
AdEvent& InAppAdvertisingEvent::OnEarnReward() {
    return onEarnReward;
}
BannerStatusEvent& InAppAdvertisingEvent::OnBannerChangeStatus() {
    return onBannerChangeStatus;
}

// These objects live as long as the process, so listeners stay attached until removed. A newly
// added event must be cleared here as well, or its listeners would survive the reset.
void InAppAdvertisingEvent::ClearAll() {
    onLoadingAds.Clear();
    onAdsLoaded.Clear();
    onAdsFailToLoad.Clear();
    onAdsDisplay.Clear();
    onAdsDisplayFail.Clear();
    onAdsClick.Clear();
    onEarnReward.Clear();
    onBannerChangeStatus.Clear();
}

}  // namespace boltwise
