// The eight process-wide ad events every adapter reports through, and that the game's ad
// configuration turns into analytics.
#pragma once

#include "InAppAdvertising/AdContent.h"
#include "InAppAdvertising/AdDisplayFailContent.h"
#include "InAppAdvertising/AdErrorContent.h"
#include "InAppAdvertising/MulticastEvent.h"

namespace boltwise {

using AdEvent = MulticastEvent<AdContent>;
using AdErrorEvent = MulticastEvent<AdErrorContent>;
using AdDisplayFailEvent = MulticastEvent<AdDisplayFailContent>;
using BannerStatusEvent = MulticastEvent<bool>;

class InAppAdvertisingEvent {
public:
    InAppAdvertisingEvent() = delete;

    /// An adapter sent a load request.
    static AdEvent& OnLoadingAds();
    /// A load succeeded.
    static AdEvent& OnAdsLoaded();
    /// A load failed (not when it was skipped for lack of internet).
    static AdErrorEvent& OnAdsFailToLoad();
    /// A full-screen ad closed after being shown; for banners, see each network.
    static AdEvent& OnAdsDisplay();
    /// A show failed, a format was asked for while not ready, or a banner failed to load.
    static AdDisplayFailEvent& OnAdsDisplayFail();
    static AdEvent& OnAdsClick();
    static AdEvent& OnEarnReward();
    /// The controller made a banner visible (true) or hid the banners (false).
    static BannerStatusEvent& OnBannerChangeStatus();

    /// Drops every listener of the eight events, as a fresh process would have none.
    static void ClearAll();
};

}  // namespace boltwise
