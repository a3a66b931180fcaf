// The desktop's own ads, which every desktop ad SDK (Google Mobile Ads, MAX, Vekra) serves:
// deliveries after a latency, the one full-screen ad on screen with its countdown and close
// control, and the banner strips. The front end draws what it exposes and reports taps.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Clock.h"

namespace platform {

struct HouseAdsSettings {
    double loadLatencySeconds = 0.5;
    /// Countdown before the close control of an interstitial appears.
    double interstitialSeconds = 5;
    double appOpenSeconds = 3;
    /// Watch time that earns the reward; a rewarded ad may be closed earlier without it.
    double rewardedSeconds = 15;
    /// Screen width in dp, for banner sizes.
    int screenWidth = 360;
};

enum class HouseAdFormat { AppOpen, Interstitial, Rewarded };

const char* HouseAdFormatName(HouseAdFormat format);

/// What the front end draws for the full-screen ad on screen.
struct HouseAdView {
    std::string network;
    HouseAdFormat format = HouseAdFormat::Interstitial;
    std::string adUnitId;
    /// Filled when the SDK was told the placement (MAX is; AdMob and Vekra are not).
    std::string placement;
    double secondsLeft = 0;
    bool canClose = false;
    bool rewardEarned = false;
};

struct HouseAdHooks {
    std::function<void()> onShown;
    std::function<void()> onRewardEarned;
    std::function<void()> onClicked;
    std::function<void()> onClosed;
    /// The ad left the screen without playing: the SDK reports a display failure.
    std::function<void()> onFailedToShow;
};

struct HouseBannerHooks {
    std::function<void()> onClicked;
    /// An expanded collapsible banner was collapsed.
    std::function<void()> onCollapsed;
};

struct HouseBannerView {
    int id = 0;
    std::string network;
    std::string adUnitId;
    int width = 0;
    int height = 0;
    bool loaded = false;
    bool visible = false;
    bool collapsible = false;
};

/// Lives on the main thread: the front end calls Tick every frame and forwards taps.
class HouseAds {
public:
    explicit HouseAds(const engine::Clock& clock, HouseAdsSettings settings = {});

    const HouseAdsSettings& Settings() const { return settings_; }
    double Now() const { return clock_.RealtimeSinceStartup(); }

    /// Runs the action at the first Tick on or after now + seconds.
    void After(double seconds, std::function<void()> action);
    /// Runs due deliveries and earns the reward of a rewarded ad whose countdown ran out.
    void Tick();
    std::size_t PendingDeliveries() const { return timers_.size(); }

    /// Puts an ad on screen; false when another one is already there.
    bool Present(std::string network, HouseAdFormat format, std::string adUnitId,
                 std::string placement, HouseAdHooks hooks);
    std::optional<HouseAdView> OnScreen() const;
    /// The close control; false when it is not shown.
    bool Close();
    /// The ad on screen fails to show after all and leaves the screen; false when none is
    /// there. A rewarded one grants nothing.
    bool Fail();
    bool Click();

    int AddBanner(std::string network, std::string adUnitId, int width, int height,
                  bool collapsible, HouseBannerHooks hooks);
    void SetBannerLoaded(int id, bool loaded);
    void SetBannerVisible(int id, bool visible);
    void RemoveBanner(int id);
    std::vector<HouseBannerView> Banners() const;
    bool ClickBanner(int id);
    bool CollapseBanner(int id);

private:
    struct Timer {
        double due;
        long long order;
        std::function<void()> action;
    };
    struct Presented {
        HouseAdView view;
        double endsAt;
        HouseAdHooks hooks;
    };
    struct Banner {
        HouseBannerView view;
        HouseBannerHooks hooks;
    };

    double DurationOf(HouseAdFormat format) const;
    void EarnRewardIfDue();
    Banner* FindBanner(int id);

    const engine::Clock& clock_;
    HouseAdsSettings settings_;
    std::vector<Timer> timers_;
    long long nextOrder_ = 0;
    std::optional<Presented> onScreen_;
    std::vector<Banner> banners_;
    int nextBannerId_ = 1;
};

}  // namespace platform
