// The scriptable test network's adapters and manager.
#include "tests/InAppAdvertising/TestNetwork.h"

#include "InAppAdvertising/AdsNetworkHost.h"

namespace boltwise::testing {

// Simulates an ad network without an SDK. Initialization builds the adapters and starts their
// first loads; RequestLoad and PresentAd merely count the call and raise a flag. A test then plays
// the SDK: an Sdk call checks the flag for what it answers and posts the matching Handle call, so
// the framework hears of it when the posted work runs. The late and spurious calls skip that
// check.
TestFullScreenAdapter::TestFullScreenAdapter(AdsNetworkManager& manager, AdFormat format,
                                             Rules rules)
    : FullScreenAdsAdapter(manager, format), rules_(std::move(rules)) {}

void TestFullScreenAdapter::RequestLoad() {
    ++loadRequests;
    loadInFlight_ = true;
}

void TestFullScreenAdapter::PresentAd() {
    ++presents;
    onScreen_ = true;
}

// Hands the show to the host in one of two ways, so that both host paths can be tested with the
// same adapter.
void TestFullScreenAdapter::OpenAd(Callback show) {
    if (rules_.shielded) {
        Host().OpenAds(std::move(show));
    } else {
        Host().OpenAdsNoShield(std::move(show));
    }
}

// A delay of 0 loads within this call; the interstitial and rewarded rules use 1 and go through
// DelayLoadAds.
void TestFullScreenAdapter::ReloadAfterShow() {
    if (rules_.reloadDelay > 0) {
        DelayLoadAds(rules_.reloadDelay);
    } else {
        LoadAds();
    }
}

// With hideThroughAction the adapter tells the host first and then runs the callback itself;
// otherwise the callback is handed over and running it is the host's part.
void TestFullScreenAdapter::ReportHidden(Callback runCallback) {
    if (rules_.hideThroughAction) {
        Host().HideAdsAction();
        runCallback();
    } else {
        Host().HideAds(std::move(runCallback));
    }
}

// Under the app-open rules, the position "Open_Ads" is stored as "Open_Ads_open"; the other two
// formats have an empty suffix and keep the text as it came.
void TestFullScreenAdapter::OnShowAccepted(const std::string& adsPosition) {
    position = adsPosition + rules_.placementSuffix;
}

bool TestFullScreenAdapter::SdkLoadOk(double revenue) {
    if (!loadInFlight_) {
        return false;
    }
    // Cleared here and not in the posted work, so a second answer to the same load returns false
    // even before the first one has been handled.
    loadInFlight_ = false;
    Post(
        [this, revenue] {
            // Set in the same posted task, just before HandleLoaded, so the revenue does not
            // change ahead of the load it belongs to.
            lastRevenue = revenue;
            HandleLoaded("TestSource", "unit-" + adFormat);
        },
        "OnAdLoaded");
    return true;
}

bool TestFullScreenAdapter::SdkLoadFail(const std::string& message) {
    if (!loadInFlight_) {
        return false;
    }
    loadInFlight_ = false;
    // The message goes out in two forms: "no fill" arrives as "no fill" and as "mediated no fill".
    Post([this, message] { HandleLoadFailed(message, "mediated " + message); }, "OnAdLoadFailed");
    return true;
}

bool TestFullScreenAdapter::SdkClose() {
    if (!onScreen_) {
        return false;
    }
    onScreen_ = false;
    Post([this] { HandleClosed(); }, "OnAdHidden");
    return true;
}

// Leaves loadInFlight_ as it is, so a load that is under way can still get its regular answer
// afterwards.
void TestFullScreenAdapter::SdkLateLoadOk(double revenue) {
    Post(
        [this, revenue] {
            lastRevenue = revenue;
            HandleLoaded("TestSource", "unit-" + adFormat);
        },
        "OnAdLoaded");
}

void TestFullScreenAdapter::SdkLateLoadFail(const std::string& message) {
    Post([this, message] { HandleLoadFailed(message, "mediated " + message); }, "OnAdLoadFailed");
}

// Does not look at onScreen_ or change it: an ad that is on screen stays there for SdkClose to
// end.
void TestFullScreenAdapter::SdkSpuriousClose() {
    Post([this] { HandleClosed(); }, "OnAdHidden");
}

// Takes the ad off the screen just as a close does, so one presented ad ends in a failure or a
// close, not both.
bool TestFullScreenAdapter::SdkShowFail(const std::string& message) {
    if (!onScreen_) {
        return false;
    }
    onScreen_ = false;
    Post([this, message] { HandleShowFailed(message); }, "OnAdDisplayFailed");
    return true;
}

// The ad stays on screen, so it can be clicked several times before it closes.
bool TestFullScreenAdapter::SdkClick() {
    if (!onScreen_) {
        return false;
    }
    Post([this] { HandleClicked(); }, "OnAdClicked");
    return true;
}

// Has to come before SdkClose, which clears onScreen_; after that no reward is posted.
bool TestFullScreenAdapter::SdkReward() {
    if (!onScreen_) {
        return false;
    }
    Post([this] { HandleRewardEarned(); }, "OnRewardEarned");
    return true;
}

TestBannerAdapter::TestBannerAdapter(AdsNetworkManager& manager, int rank)
    : BannerAdsAdapter(manager, rank) {}

void TestBannerAdapter::RequestLoad() {
    ++loadRequests;
    loadInFlight_ = true;
}

bool TestBannerAdapter::SdkLoadOk() {
    if (!loadInFlight_) {
        return false;
    }
    loadInFlight_ = false;
    Post([this] { HandleLoaded(); }, "OnBannerLoaded");
    return true;
}

bool TestBannerAdapter::SdkLoadFail(const std::string& message) {
    if (!loadInFlight_) {
        return false;
    }
    loadInFlight_ = false;
    Post([this, message] { HandleLoadFailed(message); }, "OnBannerLoadFailed");
    return true;
}

// A call for another priority also hides this banner: priority 1 on a banner with bannerPriority 0
// sets visible to false and returns false.
bool TestBannerAdapter::ShowBanner(int priority) {
    visible = priority == bannerPriority;
    return visible;
}

void TestBannerAdapter::HideBanner() {
    visible = false;
}

// The base class is initialized before the members, so it gets a copy of the name and the move
// into name_ comes last.
TestNetworkManager::TestNetworkManager(std::string name, bool hasCollapsible)
    : AdsNetworkManager(name), name_(std::move(name)), hasCollapsible_(hasCollapsible) {}

// The pointer stays owned by the manager. It is null before Initialization, for a format that is
// switched off, and for a format without a full-screen adapter.
TestFullScreenAdapter* TestNetworkManager::Adapter(AdFormat format) {
    switch (format) {
        case AdFormat::Open_Ad:
            return appOpenAds.get();
        case AdFormat::Interstitial:
            return interstitialAds.get();
        case AdFormat::Rewarded_Video:
            return rewardAds.get();
        default:
            return nullptr;
    }
}

void TestNetworkManager::Initialization() {
    // Counts every call, while the adapters are built once; a repeated call neither replaces them
    // nor starts new loads.
    ++initializations;
    if (initialized_) {
        return;
    }
    initialized_ = true;
    if (useAppOpenAds) {
        // The app-open ad runs without a shield, reloads at once and closes through HideAdsAction.
        appOpenAds = std::make_unique<TestFullScreenAdapter>(
            *this, AdFormat::Open_Ad, TestFullScreenAdapter::Rules{false, 0, true, "_open"});
        appOpenAds->LoadAds();
    }
    if (useInterstitialAds) {
        // The interstitial is the one format opened with a shield.
        interstitialAds = std::make_unique<TestFullScreenAdapter>(
            *this, AdFormat::Interstitial, TestFullScreenAdapter::Rules{true, 1, false, ""});
        interstitialAds->LoadAds();
    }
    if (useRewardsAds) {
        rewardAds = std::make_unique<TestFullScreenAdapter>(
            *this, AdFormat::Rewarded_Video, TestFullScreenAdapter::Rules{false, 1, false, ""});
        rewardAds->LoadAds();
    }
    // A negative priority means this network has no banner, and banner stays null.
    if (bannerPriority >= 0) {
        banner = std::make_unique<TestBannerAdapter>(*this, bannerPriority);
        banner->LoadAds();
    }
}

bool TestNetworkManager::IsAdsShowing() {
    // Formats that were not enabled are null here and count as not showing.
    for (auto* adapter : {appOpenAds.get(), interstitialAds.get(), rewardAds.get()}) {
        if (adapter && adapter->IsShowing()) {
            return true;
        }
    }
    return false;
}

bool TestNetworkManager::ShowAppOpenAds(Callback callback, const std::string& adsPosition) {
    return ShowFullScreen(appOpenAds.get(), AdFormat::Open_Ad, std::move(callback), nullptr,
                          adsPosition);
}

bool TestNetworkManager::ShowInterstitialAds(Callback callback, const std::string& adsPosition) {
    return ShowFullScreen(interstitialAds.get(), AdFormat::Interstitial, std::move(callback),
                          nullptr, adsPosition);
}

bool TestNetworkManager::ShowRewardsAds(Callback callback, Callback reward,
                                        const std::string& adsPosition) {
    return ShowFullScreen(rewardAds.get(), AdFormat::Rewarded_Video, std::move(callback),
                          std::move(reward), adsPosition);
}

bool TestNetworkManager::ShowBanner(int priority) {
    if (!banner) {
        return false;
    }
    if (!banner->ShowBanner(priority)) {
        return false;
    }
    // Reached after a successful show, so a refused priority leaves an open collapsible banner
    // marked as open.
    collapsibleOpen = false;
    return true;
}

bool TestNetworkManager::ShowBannerCollap() {
    // Counted before the checks, so a test also sees the requests that were refused.
    ++collapsibleRequests;
    // Needs a network with a collapsible banner whose own banner has priority 0.
    if (!hasCollapsible_ || !banner || banner->bannerPriority != 0) {
        return false;
    }
    collapsibleOpen = true;
    // The plain banner gives way to the collapsible one before the host is told.
    banner->visible = false;
    Host().DelayShowBannerCollap();
    return true;
}

void TestNetworkManager::HideBanner() {
    if (banner) {
        banner->HideBanner();
    }
}

void TestNetworkManager::FillGUIContent(LabelContent& labelContent, int rowIndex) {
    labelContent.Set(rowIndex, 0, adPlatform);
    labelContent.Set(rowIndex, 1, Cell(appOpenAds.get()));
    labelContent.Set(rowIndex, 2, Cell(interstitialAds.get()));
    labelContent.Set(rowIndex, 3, Cell(rewardAds.get()));
    labelContent.Set(rowIndex, 4, Cell(banner.get()));
}

// The parameters are named differently from the header, where they match the fields; the same
// names here would hide the fields, and each would be assigned to itself.
void TestNetworkManager::GetIDsADS(const std::vector<std::string>& inter, const std::string& reward,
                                   const std::string& bannerId, const std::string& bannerCollap,
                                   const std::string& openAds, bool adLot) {
    idInter = inter;
    idReward = reward;
    idBanner = bannerId;
    idBannerCollap = bannerCollap;
    idOpenAds = openAds;
    isADLot = adLot;
}

}  // namespace boltwise::testing
