// The AppLovin MAX network manager.
#include "InAppAdvertising/networks/AppLovinMAX/MaxNetworkManager.h"

#include "InAppAdvertising/networks/AppLovinMAX/AmazonAdsForMax.h"
#include "InAppAdvertising/networks/AppLovinMAX/MaxBannerAds.h"
#include "InAppAdvertising/networks/AppLovinMAX/MaxInterstitialAds.h"
#include "InAppAdvertising/networks/AppLovinMAX/MaxRewardAds.h"

namespace boltwise {

namespace {

// The process-wide values belong to the process's MAX network; they start afresh once no
// MAX manager is left, as they would in a new process.
int liveManagers = 0;

// A separator goes in only once the result already holds text: "a" and "b" give "a,b", an empty
// list gives an empty string, and an empty id at the front leaves no leading comma.
std::string Join(const std::vector<std::string>& ids, const char* separator) {
    std::string joined;
    for (const auto& id : ids) {
        if (!joined.empty()) {
            joined += separator;
        }
        joined += id;
    }
    return joined;
}

}  // namespace

std::vector<std::string> MaxNetworkManager::fullIdAdInters;
double MaxNetworkManager::revenueInter = 0;
double MaxNetworkManager::revenueBanner = 0;

MaxNetworkManager::MaxNetworkManager(platform::MaxSdk& sdk, AmazonAdsForMax* amazon,
                                     std::string maxSdkKey)
    : AdsNetworkManager(kMaxNetwork),
      m_MaxSdkKey(std::move(maxSdkKey)),
      sdk_(sdk),
      amazon_(amazon) {
    ++liveManagers;
}

// Tears down in a fixed order. The subscription goes first, so no initialisation event can build
// adapters for a manager that is going away. The adapters follow while every member is still
// alive: left to the implicit order they would go last, after `positionMutex_` and `relay_`,
// although they hold a reference to this manager and read its position.
MaxNetworkManager::~MaxNetworkManager() {
    sdkInitialized_.Reset();
    interstitialAds.reset();
    rewardAds.reset();
    banner.reset();
    // With two managers alive, destroying one leaves the shared ids and revenues to the other;
    // destroying the second clears them.
    if (--liveManagers == 0) {
        fullIdAdInters.clear();
        revenueInter = 0;
        revenueBanner = 0;
    }
}

// The event is built on first use, and the language makes that construction thread-safe, which
// matters because a revenue callback may be the first caller.
OnMaxAdsRevenue& MaxNetworkManager::OnAdsRevenue() {
    static OnMaxAdsRevenue event;
    return event;
}

// Returns a copy made under the lock; a reference would let the caller read the string while
// SetPosition replaces it.
std::string MaxNetworkManager::Position() const {
    std::lock_guard lock(positionMutex_);
    return position_;
}

void MaxNetworkManager::SetPosition(std::string position) {
    std::lock_guard lock(positionMutex_);
    position_ = std::move(position);
}

// Has to run before Initialization, which reads the slot flag and hands the ids to the adapters.
// Ids stored afterwards do not reach adapters that already exist.
void MaxNetworkManager::GetIDsADS(const std::vector<std::string>& idInter,
                                  const std::string& idReward, const std::string& idBanner,
                                  const std::string&, const std::string&, bool isADLot) {
    adPlatform = kMaxNetwork;
    isADSlot = isADLot;
    // An empty interstitial list keeps the ids stored earlier, while the rewarded and banner ids
    // below are overwritten even by empty strings.
    if (!idInter.empty()) {
        m_AndroidInterstitialAdUnitId = idInter;
        if (idInter.size() >= 2) {
            // Appends to the list all managers share: entries with two and three ids leave five
            // here, and an entry with one id adds none.
            fullIdAdInters.insert(fullIdAdInters.end(), idInter.begin(), idInter.end());
        }
    }
    m_AndroidRewardedAdUnitId = idReward;
    m_AndroidBannerAdUnitId = idBanner;
}

void MaxNetworkManager::Initialization() {
    if (isInitialization) {
        return;
    }
    // Set before any work, so a repeated call neither subscribes twice nor initialises the SDK
    // again.
    isInitialization = true;
    if (amazon_ != nullptr) {
        amazon_->Initialization();
    }
    // Slot mode waits for no SDK event: the adapters are made at once, and the interstitial gets
    // the longer delay instead. With its own setup second, its first load comes about 1 + 5 = 6
    // seconds from here, against 1 + 1 = 2 after an initialisation event.
    if (isADSlot) {
        CreateAdapters(kSlotModeFirstLoadDelay);
        return;
    }
    if (fullIdAdInters.size() >= 2) {
        sdk_.SetExtraParameter("disable_b2b_ad_unit_ids", Join(fullIdAdInters, ","));
    }
    // Subscribed before InitializeSdk, so the event cannot be raised before there is a receiver.
    // The relay moves the handler to the main thread, where the adapters are created.
    sdkInitialized_ =
        sdk_.OnSdkInitializedEvent.Subscribe(relay_.Wrap<platform::MaxSdkConfiguration>(
            MainThreadRelay::Dispatcher("MaxSdkInitialized"),
            [this](const platform::MaxSdkConfiguration&) { OnSdkInitialized(); }));
    sdk_.SetSdkKey(m_MaxSdkKey);
    sdk_.InitializeSdk();
}

void MaxNetworkManager::OnSdkInitialized() {
    // Any existing adapter means an earlier event was handled; building them again would throw
    // away their loaded ads and pending loads.
    if (interstitialAds || rewardAds || banner) {
        return;
    }
    CreateAdapters(kFirstLoadDelay);
    if (fullIdAdInters.size() >= 2) {
        // Setting these after CreateAdapters is still in time, because the interstitial adapter
        // waits a second before it even sets itself up. The loop covers the ids of every manager
        // that listed two or more, not just this one's.
        for (const auto& id : fullIdAdInters) {
            sdk_.SetInterstitialExtraParameter(id, "disable_auto_retries", "true");
        }
    }
}

// A format that is switched off leaves its pointer null, so code using the adapters has to test
// for that. For the banner the switch is its rank: 0 is a valid rank, and a negative one means no
// banner.
void MaxNetworkManager::CreateAdapters(double interstitialFirstLoadDelay) {
    if (useInterstitialAds) {
        interstitialAds = std::make_unique<MaxInterstitialAds>(*this, m_AndroidInterstitialAdUnitId,
                                                               interstitialFirstLoadDelay);
    }
    if (useRewardsAds) {
        rewardAds = std::make_unique<MaxRewardAds>(*this, m_AndroidRewardedAdUnitId);
    }
    if (bannerPriority >= 0) {
        banner = std::make_unique<MaxBannerAds>(*this, m_AndroidBannerAdUnitId, bannerPriority);
    }
}

// Counts full-screen ads only; a visible banner does not make this true.
bool MaxNetworkManager::IsAdsShowing() {
    return (interstitialAds && interstitialAds->IsShowing()) ||
           (rewardAds && rewardAds->IsShowing());
}

bool MaxNetworkManager::ShowAppOpenAds(Callback callback, const std::string& adsPosition) {
    // MAX has no app-open format: its interstitial stands in, and reports as one.
    return ShowFullScreen(interstitialAds.get(), AdFormat::Open_Ad, std::move(callback), nullptr,
                          adsPosition);
}

bool MaxNetworkManager::ShowInterstitialAds(Callback callback, const std::string& adsPosition) {
    return ShowFullScreen(interstitialAds.get(), AdFormat::Interstitial, std::move(callback),
                          nullptr, adsPosition);
}

bool MaxNetworkManager::ShowRewardsAds(Callback callback, Callback reward,
                                       const std::string& adsPosition) {
    return ShowFullScreen(rewardAds.get(), AdFormat::Rewarded_Video, std::move(callback),
                          std::move(reward), adsPosition);
}

bool MaxNetworkManager::ShowBanner(int priority) {
    return banner ? banner->ShowBanner(priority) : false;
}

void MaxNetworkManager::HideBanner() {
    if (banner) {
        banner->HideBanner();
    }
}

void MaxNetworkManager::FillGUIContent(LabelContent& labelContent, int rowIndex) {
    labelContent.Set(rowIndex, 0, adPlatform);
    labelContent.Set(rowIndex, 1, "");
    labelContent.Set(rowIndex, 2,
                     interstitialAds ? interstitialAds->adId + "\n" + interstitialAds->StatusCell()
                                     : std::string());
    labelContent.Set(rowIndex, 3, Cell(rewardAds.get()));
    labelContent.Set(rowIndex, 4, Cell(banner.get()));
}

}  // namespace boltwise
