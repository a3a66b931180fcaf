// The glue between a screen's native-ad panel and the native-ad package: the ad's life goes to
// analytics and its earnings to the revenue reports, and the pictures of an ad are freed once
// the next ad is on screen. The panel's node stands for the object: the controller listens to
// the holder only while that node is active in the tree, and a panel that becomes active asks
// the package for a fresh ad.
#pragma once

#include <functional>
#include <string>

#include "PerformanceTracker/FeatureEvents.h"
#include "engine/Scheduler.h"
#include "engine/Subscription.h"
#include "platform/nativeads/NativeAds.h"

namespace engine::ui {
class Node;
}

namespace boltwise {

class AdRevenueReporter;

class NativeController {
public:
    /// `adHolder` may be none (a panel without a slot). The controller checks its node at
    /// every frame of `scheduler`.
    NativeController(platform::NativeAdHolder* adHolder, const engine::ui::Node& object,
                     AdRevenueReporter& reporter, engine::Scheduler& scheduler);
    ~NativeController();
    NativeController(const NativeController&) = delete;
    NativeController& operator=(const NativeController&) = delete;

    /// Clears every display handler's placeholder pictures, so none is ever shown.
    void Start();
    /// Follows the node: listening starts (with a request) as it becomes active, ends as it
    /// goes inactive.
    void Update();
    bool IsListening() const { return listening_; }

    /// The screens' popups cover and uncover the ad through these.
    void Hide();
    void Unhide();

    void OnAdRequest();
    void OnAdLoaded();
    void OnAdFailed(const std::string& error);
    void OnAdClicked();
    void OnAdPaid(const platform::NativeAdValue& value);

    platform::NativeAdHolder* adHolder = nullptr;
    platform::NativeAdDisplayHandler* curDisplayHandler = nullptr;
    platform::NativeTextureRef prevLoadedAdIconTex;
    platform::NativeTextureRef prevLoadedBigImgTex;
    platform::NativeTextureRef prevLoadedAdChoicesTex;
    /// The holder's unit, the build's native ad unit id.
    const std::string adUnitID;
    /// The screen draws a newly loaded ad through this.
    std::function<void(const platform::NativeAdContent&)> onAdShown;

private:
    void OnEnable();
    void OnDisable();
    void TrackAd(Feature_AD_TRACK::ACTION_NAME action) const;

    const engine::ui::Node& object_;
    AdRevenueReporter& reporter_;
    engine::TaskHandle update_;
    bool listening_ = false;
    engine::Subscription onRequest_;
    engine::Subscription onLoaded_;
    engine::Subscription onFailed_;
    engine::Subscription onClicked_;
    engine::Subscription onPaid_;
};

}  // namespace boltwise
