// Google Mobile Ads on the desktop, as house ads.
#include "platform/admob/DesktopMobileAds.h"

namespace platform {

namespace {

constexpr const char* kNetwork = "AdMob";

// Both the full-screen and the banner loads report this error. Only an empty id is refused.
AdError InvalidAdUnit() {
    return {"Invalid ad unit id: the ad unit id is empty"};
}

/// One house full-screen ad; it may be shown once, as with the real SDK.
template <typename Base>
class DesktopFullScreenAd : public Base,
                            public std::enable_shared_from_this<DesktopFullScreenAd<Base>> {
public:
    DesktopFullScreenAd(HouseAds& houseAds, std::string adUnitId, HouseAdFormat format,
                        std::int64_t micros)
        : Base(std::move(adUnitId)), houseAds_(houseAds), format_(format), micros_(micros) {}

    // Only marks the ad: later hooks find the flag and raise nothing, and a later Show fails. It
    // does not ask HouseAds to take down an ad that is on screen.
    void Destroy() override { destroyed_ = true; }

protected:
    // The Show methods of the three formats end here. HouseAds reports back through the hooks,
    // which are passed on as this ad's events.
    void Present(std::function<void(const AdReward&)> onReward) {
        if (destroyed_ || shown_) {
            this->OnAdFullScreenContentFailed.Raise(AdError{"The ad has already been used"});
            return;
        }
        // Set before HouseAds is asked, so a refused presentation uses the ad up as well and the
        // caller has to load another.
        shown_ = true;
        // The hooks hold the ad weakly, so a pending presentation does not keep it alive: once its
        // owner lets go, no event or reward follows. shared_from_this needs an ad owned by a
        // shared_ptr, as LoadFullScreen makes it.
        std::weak_ptr<DesktopFullScreenAd> weak = this->shared_from_this();
        HouseAdHooks hooks;
        // The impression is paid when the ad appears, not when it closes. 1500 micros stand for
        // 0.0015 USD.
        hooks.onShown = [weak] {
            if (auto self = weak.lock(); self && !self->destroyed_) {
                self->OnAdPaid.Raise(AdValue{self->micros_, "USD"});
            }
        };
        // App-open and interstitial ads pass no reward function, hence the extra check.
        hooks.onRewardEarned = [weak, onReward] {
            if (auto self = weak.lock(); self && !self->destroyed_ && onReward) {
                onReward(AdReward{"Reward", 1});
            }
        };
        hooks.onClicked = [weak] {
            if (auto self = weak.lock(); self && !self->destroyed_) {
                self->OnAdClicked.Raise();
            }
        };
        hooks.onClosed = [weak] {
            if (auto self = weak.lock(); self && !self->destroyed_) {
                self->OnAdFullScreenContentClosed.Raise();
            }
        };
        hooks.onFailedToShow = [weak] {
            if (auto self = weak.lock(); self && !self->destroyed_) {
                self->OnAdFullScreenContentFailed.Raise(AdError{"The ad failed to show"});
            }
        };
        // A refusal is raised before Show returns, while later failures come through
        // onFailedToShow.
        if (!houseAds_.Present(kNetwork, format_, this->AdUnitId(), "", std::move(hooks))) {
            this->OnAdFullScreenContentFailed.Raise(AdError{"Another ad is already on screen"});
        }
    }

private:
    HouseAds& houseAds_;
    HouseAdFormat format_;
    std::int64_t micros_;
    bool shown_ = false;
    bool destroyed_ = false;
};

class DesktopAppOpenAd final : public DesktopFullScreenAd<AppOpenAd> {
public:
    using DesktopFullScreenAd::DesktopFullScreenAd;
    void Show() override { Present(nullptr); }
};

class DesktopInterstitialAd final : public DesktopFullScreenAd<InterstitialAd> {
public:
    using DesktopFullScreenAd::DesktopFullScreenAd;
    void Show() override { Present(nullptr); }
};

class DesktopRewardedAd final : public DesktopFullScreenAd<RewardedAd> {
public:
    using DesktopFullScreenAd::DesktopFullScreenAd;
    void Show(std::function<void(const AdReward&)> onUserEarnedReward) override {
        Present(std::move(onUserEarnedReward));
    }
};

// A banner that joins HouseAds at its first successful load and stays there until Destroy.
// Visibility chosen before that load is remembered and applied then.
class DesktopBannerView final : public BannerView,
                                public std::enable_shared_from_this<DesktopBannerView> {
public:
    DesktopBannerView(HouseAds& houseAds, std::string adUnitId, AdSize size, AdPosition position,
                      std::int64_t micros)
        : BannerView(std::move(adUnitId), size, position), houseAds_(houseAds), micros_(micros) {}
    // A view dropped without Destroy still takes its banner off the screen.
    ~DesktopBannerView() override { Destroy(); }

    void LoadAd(const AdRequest& request) override {
        if (destroyed_) {
            return;
        }
        // Read now, because the request belongs to the caller and may be gone when the delay ends.
        // Only the presence of the key counts, not its value.
        const bool collapsible = request.extras.contains("collapsible");
        std::weak_ptr<DesktopBannerView> weak = shared_from_this();
        houseAds_.After(houseAds_.Settings().loadLatencySeconds, [weak, collapsible] {
            if (auto self = weak.lock(); self && !self->destroyed_) {
                self->FinishLoad(collapsible);
            }
        });
    }
    void Show() override { SetVisible(true); }
    void Hide() override { SetVisible(false); }
    void Destroy() override {
        // Zeroing the id makes a second call harmless, such as the destructor's after an explicit
        // Destroy.
        if (bannerId_ != 0) {
            houseAds_.RemoveBanner(bannerId_);
            bannerId_ = 0;
        }
        destroyed_ = true;
    }

private:
    // Runs once per LoadAd, after the latency. The first success adds the banner, and later loads
    // reuse it with the hooks and the collapsible setting it was added with.
    void FinishLoad(bool collapsible) {
        if (AdUnitId().empty()) {
            OnBannerAdLoadFailed.Raise(InvalidAdUnit());
            return;
        }
        if (bannerId_ == 0) {
            std::weak_ptr<DesktopBannerView> weak = shared_from_this();
            HouseBannerHooks hooks;
            hooks.onClicked = [weak] {
                if (auto self = weak.lock()) {
                    self->OnAdClicked.Raise();
                }
            };
            hooks.onCollapsed = [weak] {
                if (auto self = weak.lock()) {
                    self->OnAdFullScreenContentClosed.Raise();
                }
            };
            bannerId_ = houseAds_.AddBanner(kNetwork, AdUnitId(), Size().width, Size().height,
                                            collapsible, std::move(hooks));
            // Hide may have been called while the load was pending, so the stored choice is
            // applied to the new banner.
            houseAds_.SetBannerVisible(bannerId_, visible_);
        }
        houseAds_.SetBannerLoaded(bannerId_, true);
        OnBannerAdLoaded.Raise();
        // Every successful load counts as one paid impression, even if the banner is hidden.
        // Listeners hear of the load first, then of the payment.
        OnAdPaid.Raise(AdValue{micros_, "USD"});
    }
    void SetVisible(bool visible) {
        visible_ = visible;
        if (bannerId_ != 0) {
            houseAds_.SetBannerVisible(bannerId_, visible);
        }
    }

    HouseAds& houseAds_;
    std::int64_t micros_;
    // 0 means that no banner has been added, so the ids from AddBanner must differ from 0.
    int bannerId_ = 0;
    // A view starts visible, as the SDK's banner views do, until it is hidden.
    bool visible_ = true;
    bool destroyed_ = false;
};

}  // namespace

DesktopMobileAds::DesktopMobileAds(HouseAds& houseAds, DesktopAdMobRevenue revenue)
    : houseAds_(houseAds), revenue_(revenue) {}

void DesktopMobileAds::Initialize(std::function<void()> onInitialized) {
    houseAds_.After(0, std::move(onInitialized));
}

// Ad is the interface the caller receives and Concrete the house ad built for it. The ad is
// created only when the latency is over.
template <typename Ad, typename Concrete>
void DesktopMobileAds::LoadFullScreen(const std::string& adUnitId, AdLoadCallback<Ad> onLoaded,
                                      HouseAdFormat format, std::int64_t micros) {
    // Without a callback nobody could receive the ad, so no load is started.
    if (!onLoaded) {
        return;
    }
    // The id is copied for the delayed task, but this is held as a plain pointer: the object must
    // outlive its pending loads.
    houseAds_.After(
        houseAds_.Settings().loadLatencySeconds, [this, adUnitId, onLoaded, format, micros] {
            // Checked after the delay, so a failure reaches the caller as late as a success would.
            if (adUnitId.empty()) {
                onLoaded(nullptr, InvalidAdUnit());
                return;
            }
            onLoaded(std::make_shared<Concrete>(houseAds_, adUnitId, format, micros), std::nullopt);
        });
}

void DesktopMobileAds::LoadAppOpenAd(const std::string& adUnitId, const AdRequest&,
                                     AdLoadCallback<AppOpenAd> onLoaded) {
    LoadFullScreen<AppOpenAd, DesktopAppOpenAd>(adUnitId, std::move(onLoaded),
                                                HouseAdFormat::AppOpen, revenue_.appOpenMicros);
}

void DesktopMobileAds::LoadInterstitialAd(const std::string& adUnitId, const AdRequest&,
                                          AdLoadCallback<InterstitialAd> onLoaded) {
    LoadFullScreen<InterstitialAd, DesktopInterstitialAd>(
        adUnitId, std::move(onLoaded), HouseAdFormat::Interstitial, revenue_.interstitialMicros);
}

void DesktopMobileAds::LoadRewardedAd(const std::string& adUnitId, const AdRequest&,
                                      AdLoadCallback<RewardedAd> onLoaded) {
    LoadFullScreen<RewardedAd, DesktopRewardedAd>(adUnitId, std::move(onLoaded),
                                                  HouseAdFormat::Rewarded, revenue_.rewardedMicros);
}

// Creating the view loads nothing; the caller follows with LoadAd. The view must be held by a
// shared_ptr because its delayed load takes a weak reference to itself.
std::shared_ptr<BannerView> DesktopMobileAds::CreateBannerView(const std::string& adUnitId,
                                                               AdSize size, AdPosition position) {
    return std::make_shared<DesktopBannerView>(houseAds_, adUnitId, size, position,
                                               revenue_.bannerMicros);
}

AdSize DesktopMobileAds::GetPortraitAnchoredAdaptiveBannerAdSizeWithWidth(int width) const {
    // kFullWidth is replaced by the screen's width before the height is worked out. Width 400
    // gives height 60, while 320 (48) is raised to 50 and 720 (108) is cut to 90.
    const int w = width == kFullWidth ? houseAds_.Settings().screenWidth : width;
    return {w, AnchoredAdaptiveBannerHeight(w)};
}

// Answers before returning, with no error, so the caller must be ready for its callback during the
// call.
void DesktopUserMessagingPlatform::Update(const ConsentRequestParameters&,
                                          ConsentCallback onUpdated) {
    if (onUpdated) {
        onUpdated(std::nullopt);
    }
}

// No form is shown, so the dismissal is reported at once and without an error.
void DesktopUserMessagingPlatform::LoadAndShowConsentFormIfRequired(ConsentCallback onDismissed) {
    if (onDismissed) {
        onDismissed(std::nullopt);
    }
}

}  // namespace platform
