// The AdMob network manager.
#include "InAppAdvertising/networks/AdMob/AdMobNetworkManager.h"

#include "InAppAdvertising/MainThreadDispatcher.h"
#include "InAppAdvertising/networks/AdMob/AdMobAppOpenAds.h"
#include "InAppAdvertising/networks/AdMob/AdMobBannerAds.h"
#include "InAppAdvertising/networks/AdMob/AdMobBannerCollapAds.h"
#include "InAppAdvertising/networks/AdMob/AdMobInterstitialAds.h"
#include "InAppAdvertising/networks/AdMob/AdMobRewardAds.h"

namespace boltwise {

// Connects the AdMob SDK to the ad library: it takes the ad unit ids, starts the SDK and owns the
// adapters of the enabled formats. GetIDsADS has to come before the SDK finishes starting, because
// CreateAdapters then copies the ids into the adapters. Full-screen shows go through the shared
// ShowFullScreen, while the two banners are coordinated here so that one gives way to the other.
AdMobNetworkManager::AdMobNetworkManager(platform::MobileAds& sdk)
    : AdsNetworkManager(kAdMobNetwork), sdk_(sdk) {}

// Defined here because destroying the adapters needs their complete types, which the includes
// above provide.
AdMobNetworkManager::~AdMobNetworkManager() = default;

// One event for the whole process, created on first use; adapters raise it straight from the SDK's
// paid callback, so listeners may run off the main thread.
OnAdMobAdsRevenue& AdMobNetworkManager::OnAdsRevenue() {
    static OnAdMobAdsRevenue event;
    return event;
}

// Captures the SDK, not the manager, so the poster does not depend on the manager's lifetime.
MainThreadRelay::Poster AdMobNetworkManager::MainThreadPoster() const {
    return [&sdk = sdk_](std::function<void()> action) { sdk.ExecuteOnMainThread(action); };
}

void AdMobNetworkManager::GetIDsADS(const std::vector<std::string>& idInter,
                                    const std::string& idReward, const std::string& idBanner,
                                    const std::string& idBannerCollap, const std::string& idOpenAds,
                                    bool) {
    adPlatform = kAdMobNetwork;
    // An empty list keeps the id already set; ids after the first are ignored.
    if (!idInter.empty()) {
        m_AdIdInterstitial = idInter.front();
    }
    m_AdIdRewarded = idReward;
    m_AdIdBanner = idBanner;
    m_AdIdBanner_Collapsible = idBannerCollap;
    m_AdIdOpenApp = idOpenAds;
}

void AdMobNetworkManager::Initialization() {
    if (isInitialization) {
        return;
    }
    isInitialization = true;
    // The SDK's main-thread executor is the ad library's dispatcher.
    sdk_.SetMainThreadExecutor([](platform::MainThreadAction action) {
        MainThreadDispatcher::RunOnMainThread(std::move(action), "AdMob");
    });
    // Needs the executor set above. The completion just queues a step, and alive is tested inside
    // that step, so a manager destroyed meanwhile builds nothing.
    sdk_.Initialize([this, alive = lifetime_.GetWatch()] {
        sdk_.ExecuteOnMainThread([this, alive] {
            if (alive) {
                CreateAdapters();
            }
        });
    });
}

void AdMobNetworkManager::CreateAdapters() {
    if (appOpenAds || interstitialAds || rewardAds || bannerAds) {
        return;
    }
    if (useAppOpenAds) {
        appOpenAds = std::make_unique<AdMobAppOpenAds>(*this, m_AdIdOpenApp);
    }
    if (useInterstitialAds) {
        interstitialAds = std::make_unique<AdMobInterstitialAds>(*this, m_AdIdInterstitial);
    }
    if (useRewardsAds) {
        rewardAds = std::make_unique<AdMobRewardAds>(*this, m_AdIdRewarded);
    }
    // A negative rank means no banner; the collapsible one is made just beside a plain one and
    // shares its rank.
    if (bannerPriority >= 0) {
        bannerAds = std::make_unique<AdMobBannerAds>(*this, m_AdIdBanner, bannerPriority);
        canNewCollap = !m_AdIdBanner_Collapsible.empty();
        if (canNewCollap) {
            bannerCollapAds = std::make_unique<AdMobBannerCollapAds>(
                *this, m_AdIdBanner_Collapsible, bannerPriority);
        }
    }
}

bool AdMobNetworkManager::IsAdsShowing() {
    return (appOpenAds && appOpenAds->IsShowing()) ||
           (interstitialAds && interstitialAds->IsShowing()) ||
           (rewardAds && rewardAds->IsShowing());
}

bool AdMobNetworkManager::ShowAppOpenAds(Callback callback, const std::string& adsPosition) {
    return ShowFullScreen(appOpenAds.get(), AdFormat::Open_Ad, std::move(callback), nullptr,
                          adsPosition);
}

bool AdMobNetworkManager::ShowInterstitialAds(Callback callback, const std::string& adsPosition) {
    return ShowFullScreen(interstitialAds.get(), AdFormat::Interstitial, std::move(callback),
                          nullptr, adsPosition);
}

bool AdMobNetworkManager::ShowRewardsAds(Callback callback, Callback reward,
                                         const std::string& adsPosition) {
    return ShowFullScreen(rewardAds.get(), AdFormat::Rewarded_Video, std::move(callback),
                          std::move(reward), adsPosition);
}

bool AdMobNetworkManager::ShowBanner(int priority) {
    if (!bannerAds || !bannerAds->ShowBanner(priority)) {
        return false;
    }
    // The plain banner is already shown here, so an open collapsible one is dropped; a refused
    // rank returns earlier and leaves it open.
    if (!m_AdIdBanner_Collapsible.empty() && bannerCollapAds && bannerCollapAds->showingCollap) {
        bannerCollapAds->LoadNewBannerCollap();
    }
    return true;
}

bool AdMobNetworkManager::ShowBannerCollap() {
    if (m_AdIdBanner_Collapsible.empty()) {
        // Without a collapsible id the plain banner stands in, asked for rank 0: a network ranked
        // 1 hides its view and returns false.
        return bannerAds ? bannerAds->ShowBanner(0) : false;
    }
    if (!bannerCollapAds || !bannerCollapAds->ShowBannerCollap()) {
        return false;
    }
    // Hidden after the collapsible banner has opened, so a refusal leaves the plain one as it was.
    if (bannerAds) {
        bannerAds->HideBanner();
    }
    return true;
}

void AdMobNetworkManager::HideBanner() {
    if (bannerAds) {
        bannerAds->HideBanner();
    }
}

void AdMobNetworkManager::FillGUIContent(LabelContent& labelContent, int rowIndex) {
    labelContent.Set(rowIndex, 0, adPlatform);
    labelContent.Set(rowIndex, 1, Cell(appOpenAds.get()));
    labelContent.Set(rowIndex, 2, Cell(interstitialAds.get()));
    labelContent.Set(rowIndex, 3, Cell(rewardAds.get()));
    labelContent.Set(rowIndex, 4, Cell(bannerAds.get()));
}

}  // namespace boltwise
