// The MAX banner adapter.
#include "InAppAdvertising/networks/AppLovinMAX/MaxBannerAds.h"

#include "InAppAdvertising/AdsNetworkHost.h"
#include "InAppAdvertising/BaseInAppAdvertisingConfig.h"
#include "InAppAdvertising/InAppAdvertisingEvent.h"
#include "InAppAdvertising/networks/AppLovinMAX/AmazonAdsForMax.h"

namespace boltwise {

// Creates one MAX banner and turns MAX's banner events into adapter state and game events. The
// constructor subscribes first and then schedules InitBannerWithAmazon, which waits for a
// connection, tries an Amazon bid if one is still needed and ends in InitBanner. From then on MAX
// refreshes the banner itself, and each answer arrives through the subscriptions. Showing and
// hiding only change visibility, driven by the rank the controller asks for.
MaxBannerAds::MaxBannerAds(MaxNetworkManager& manager, std::string adUnitId, int rank)
    : BannerAdsAdapter(manager, rank),
      adId(std::move(adUnitId)),
      adPriority(rank),
      max_(manager),
      sdk_(manager.Sdk()) {
    adStatus = AdsStatus::NONE;
    auto& events = sdk_.Banner;
    auto post = [](std::string name) { return MainThreadRelay::Dispatcher(std::move(name)); };
    subscriptions_.push_back(
        events.OnAdLoadFailedEvent.Subscribe(relay_.Wrap<std::string, platform::MaxErrorInfo>(
            post("MaxBannerLoadFailed"),
            [this](const std::string&, const platform::MaxErrorInfo& error) {
                OnLoadFailed(error);
            })));
    subscriptions_.push_back(
        events.OnAdLoadedEvent.Subscribe(relay_.Wrap<std::string, platform::MaxAdInfo>(
            post("MaxBannerLoaded"),
            [this](const std::string& id, const platform::MaxAdInfo& info) {
                OnLoaded(id, info);
            })));
    subscriptions_.push_back(
        events.OnAdClickedEvent.Subscribe(relay_.Wrap<std::string, platform::MaxAdInfo>(
            post("MaxBannerClicked"),
            [this](const std::string& id, const platform::MaxAdInfo& info) {
                OnClicked(id, info);
            })));
    // Not wrapped by the relay, so it runs where MAX raises the event. It captures nothing from
    // the adapter, which keeps it independent of the main thread's state.
    subscriptions_.push_back(events.OnAdRevenuePaidEvent.Subscribe(
        [](const std::string&, const platform::MaxAdInfo& info) {
            MaxNetworkManager::OnAdsRevenue().Raise({info, "Banner", "banner", true});
        }));
    PostDelayed([this] { InitBannerWithAmazon(); }, kCreateDelaySeconds, "InitBannerWithAmazon");
}

MaxBannerAds::~MaxBannerAds() {
    // Ends the subscriptions while the other members still exist, since the handlers use them
    // through this.
    subscriptions_.clear();
}

void MaxBannerAds::InitBannerWithAmazon() {
    // Gives up without scheduling another try, unlike the offline case below.
    if (!Host().Config().IsInitializationBanner()) {
        return;
    }
    // Offline, the whole step is repeated after the host's interval, so the need for a bid is
    // checked afresh each time.
    if (!HasInternet()) {
        adStatus = AdsStatus::LOAD_FAILED;
        PostDelayed([this] { InitBannerWithAmazon(); }, Host().GetTimeRequestInternet(),
                    "InitBannerWithAmazon");
        return;
    }
    auto* amazon = max_.Amazon();
    if (amazon == nullptr || !amazon->needLoadBannerAmazonAds) {
        InitBanner();
        return;
    }
    // Amazon's success and its error both arrive here, told apart by the key. The parameter is set
    // before InitBanner so that it is in place when the banner is created.
    auto sent =
        amazon->LoadAmazonBanner(relay_.Guard<const std::string&, const platform::MaxLocalExtra&>(
            [this](const std::string& key, const platform::MaxLocalExtra& object) {
                sdk_.SetBannerLocalExtraParameter(adId, key, object);
                InitBanner();
            }));
    // An unsent bid never reaches the callback, so the banner is created here instead.
    if (!sent) {
        InitBanner();
    }
}

// Can be reached from the delayed start, a bid answer or RequestLoad. The flag lets the first one
// create the banner and turns later calls into no-ops.
void MaxBannerAds::InitBanner() {
    if (created_) {
        return;
    }
    created_ = true;
    sdk_.CreateBanner(adId, platform::MaxBannerPosition::BottomCenter);
    sdk_.SetBannerExtraParameter(adId, "adaptive_banner", "true");
    sdk_.SetBannerBackgroundColor(adId, platform::MaxColor{0, 0, 0, 0});
    sdk_.StartBannerAutoRefresh(adId);
    adStatus = AdsStatus::LOADING;
    // Only the banner of rank 0 asks the host for display and announces loading; one of rank 1 is
    // created silently.
    if (adPriority == 0) {
        Host().RequestBanner(0);
        InAppAdvertisingEvent::OnLoadingAds().RaiseWith([this] {
            AdContent content = MakeContent();
            content.adUnitId = adId;
            return content;
        });
    }
}

void MaxBannerAds::OnLoaded(const std::string& adUnitId, const platform::MaxAdInfo& info) {
    // Stored in the manager's static field, so it holds the revenue of the latest banner load
    // across adapters.
    MaxNetworkManager::revenueBanner = info.revenue;
    HandleLoaded(info.networkName, adUnitId);
    InAppAdvertisingEvent::OnAdsDisplay().RaiseWith([&] {
        AdContent content = MakeContent();
        content.adSource = info.networkName;
        content.adUnitName = adUnitId;
        return content;
    });
}

void MaxBannerAds::OnLoadFailed(const platform::MaxErrorInfo& error) {
    HandleLoadFailed(error.message, error.mediatedNetworkErrorMessage);
    // Just as a load is announced as a display, a failed load is announced as a display failure.
    InAppAdvertisingEvent::OnAdsDisplayFail().RaiseWith([&] {
        AdDisplayFailContent content;
        content.adFormat = adFormat;
        content.adPlatform = adPlatform;
        content.mediationErrorInfo = error.mediatedNetworkErrorMessage;
        content.networkErrorInfo = error.message;
        return content;
    });
}

void MaxBannerAds::OnClicked(const std::string& adUnitId, const platform::MaxAdInfo& info) {
    Host().IgnoreAdReturn();
    InAppAdvertisingEvent::OnAdsClick().RaiseWith([&] {
        AdContent content = MakeContent();
        content.adSource = info.networkName;
        content.adUnitName = adUnitId;
        return content;
    });
}

// With rank 1, a request for 1 shows this banner and returns true, while a request for 0 hides it
// and returns false, so banners of different ranks do not stay up together.
bool MaxBannerAds::ShowBanner(int priority) {
    if (priority == adPriority) {
        sdk_.ShowBanner(adId);
        return true;
    }
    sdk_.HideBanner(adId);
    return false;
}

void MaxBannerAds::HideBanner() {
    sdk_.HideBanner(adId);
}

}  // namespace boltwise
