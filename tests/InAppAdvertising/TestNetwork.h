// A network built on the adapter framework over a scriptable SDK: the test says when a load
// succeeds or fails and when a shown ad closes, fails, is clicked or pays out. SDK answers
// may come from any thread; the adapters re-post them to the main thread, as MAX does.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "InAppAdvertising/AdsNetworkManager.h"
#include "InAppAdvertising/BannerAdsAdapter.h"
#include "InAppAdvertising/FullScreenAdsAdapter.h"

namespace boltwise::testing {

/// How the SDK's ad behaves for one full-screen format.
class TestFullScreenAdapter final : public FullScreenAdsAdapter {
public:
    struct Rules {
        bool shielded = true;            // OpenAds rather than OpenAdsNoShield
        double reloadDelay = 0;          // 0: reload at once after a close
        bool hideThroughAction = false;  // HideAdsAction + callback (AdMob) vs HideAds(runner)
        std::string placementSuffix;
    };

    TestFullScreenAdapter(AdsNetworkManager& manager, AdFormat format, Rules rules);

    // What the SDK was asked.
    int loadRequests = 0;
    int presents = 0;
    bool LoadInFlight() const { return loadInFlight_; }
    bool OnScreen() const { return onScreen_; }

    // What the SDK answers. Each returns false when the SDK has nothing to answer for
    // (no load in flight, no ad on screen), as a real SDK would not call back.
    bool SdkLoadOk(double revenue = 0);
    bool SdkLoadFail(const std::string& message);
    bool SdkClose();
    bool SdkShowFail(const std::string& message);
    bool SdkClick();
    bool SdkReward();
    /// A close for an ad that is no longer on screen, as a misbehaving SDK might send.
    void SdkSpuriousClose();
    /// A load answer for this adapter's ad unit whether or not a load is in flight: a late
    /// answer to a load given up on, or one the SDK sends unasked (MAX's callbacks are global).
    void SdkLateLoadOk(double revenue = 0);
    void SdkLateLoadFail(const std::string& message);

    double lastRevenue = 0;

protected:
    void RequestLoad() override;
    void PresentAd() override;
    void OpenAd(Callback show) override;
    void ReloadAfterShow() override;
    void ReportHidden(Callback runCallback) override;
    void OnShowAccepted(const std::string& adsPosition) override;

private:
    Rules rules_;
    bool loadInFlight_ = false;
    bool onScreen_ = false;
};

class TestBannerAdapter final : public BannerAdsAdapter {
public:
    TestBannerAdapter(AdsNetworkManager& manager, int rank);

    bool visible = false;
    int loadRequests = 0;
    bool SdkLoadOk();
    bool SdkLoadFail(const std::string& message);

    bool ShowBanner(int priority) override;
    void HideBanner() override;

protected:
    void RequestLoad() override;

private:
    bool loadInFlight_ = false;
};

/// A network of any kind ("ADMOB", "ADMAX", "VQAD", ...): adapters for every enabled format,
/// created at Initialization, first loads at once.
class TestNetworkManager final : public AdsNetworkManager {
public:
    explicit TestNetworkManager(std::string name, bool hasCollapsible = false);

    std::unique_ptr<TestFullScreenAdapter> appOpenAds;
    std::unique_ptr<TestFullScreenAdapter> interstitialAds;
    std::unique_ptr<TestFullScreenAdapter> rewardAds;
    std::unique_ptr<TestBannerAdapter> banner;

    int initializations = 0;
    bool collapsibleOpen = false;
    int collapsibleRequests = 0;
    double revenueInter = 0;
    double revenueBanner = 0;
    std::vector<std::string> idInter;
    std::string idReward, idBanner, idBannerCollap, idOpenAds;
    bool isADLot = false;

    TestFullScreenAdapter* Adapter(AdFormat format);

    void Initialization() override;
    bool IsAdsShowing() override;
    bool ShowAppOpenAds(Callback callback, const std::string& adsPosition) override;
    bool ShowInterstitialAds(Callback callback, const std::string& adsPosition) override;
    bool ShowRewardsAds(Callback callback, Callback reward,
                        const std::string& adsPosition) override;
    bool ShowBanner(int priority) override;
    bool ShowBannerCollap() override;
    void HideBanner() override;
    void FillGUIContent(LabelContent& labelContent, int rowIndex) override;
    void GetIDsADS(const std::vector<std::string>& idInter, const std::string& idReward,
                   const std::string& idBanner, const std::string& idBannerCollap,
                   const std::string& idOpenAds, bool isADLot) override;
    std::string GetNameNetWork() const override { return name_; }
    double InterstitialRevenue() const override { return revenueInter; }
    double BannerRevenue() const override { return revenueBanner; }

private:
    std::string name_;
    bool hasCollapsible_;
    bool initialized_ = false;
};

}  // namespace boltwise::testing
