// House ads on the desktop: timed deliveries, the full-screen ad on screen, banner strips.
#include "platform/admob/HouseAds.h"

#include <algorithm>

namespace platform {

// Runs the desktop's ads off one clock: After queues timed actions, and Tick runs those that are
// due, then pays a rewarded ad whose countdown is over. Present fills the single full-screen slot,
// and Close or Fail empties it again. Banners live in a separate list and are reached by id. Hooks
// are copied or moved out before they are called, so the callable outlives the slot or banner it
// came from.
const char* HouseAdFormatName(HouseAdFormat format) {
    switch (format) {
        case HouseAdFormat::AppOpen:
            return "App open";
        case HouseAdFormat::Interstitial:
            return "Interstitial";
        case HouseAdFormat::Rewarded:
            return "Rewarded";
    }
    return "";
}

HouseAds::HouseAds(const engine::Clock& clock, HouseAdsSettings settings)
    : clock_(clock), settings_(settings) {}

void HouseAds::After(double seconds, std::function<void()> action) {
    if (!action) {
        return;
    }
    // A negative delay counts as zero, and even a zero delay waits for the next Tick. The order
    // number settles ties between equal due times.
    timers_.push_back({Now() + std::max(0.0, seconds), nextOrder_++, std::move(action)});
}

void HouseAds::Tick() {
    // Deliveries may schedule further deliveries; those wait for a later Tick.
    const double now = Now();
    std::vector<Timer> due;
    // Timers still waiting stay in front; the due ones go to the tail and are taken out before any
    // runs, so an action that calls After cannot disturb the loop below.
    auto split = std::stable_partition(timers_.begin(), timers_.end(),
                                       [now](const Timer& t) { return t.due > now; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(timers_.end()));
    timers_.erase(split, timers_.end());
    // Actions run by due time, not by when they were queued: at 2.0 s, one queued first for 1.5
    // runs after one queued second for 1.0.
    std::sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (auto& timer : due) {
        timer.action();
    }
    EarnRewardIfDue();
}

double HouseAds::DurationOf(HouseAdFormat format) const {
    switch (format) {
        case HouseAdFormat::AppOpen:
            return settings_.appOpenSeconds;
        case HouseAdFormat::Interstitial:
            return settings_.interstitialSeconds;
        case HouseAdFormat::Rewarded:
            return settings_.rewardedSeconds;
    }
    return 0;
}

bool HouseAds::Present(std::string network, HouseAdFormat format, std::string adUnitId,
                       std::string placement, HouseAdHooks hooks) {
    if (onScreen_) {
        return false;
    }
    Presented presented;
    presented.view.network = std::move(network);
    presented.view.format = format;
    presented.view.adUnitId = std::move(adUnitId);
    presented.view.placement = std::move(placement);
    presented.endsAt = Now() + DurationOf(format);
    presented.hooks = std::move(hooks);
    onScreen_ = std::move(presented);
    // The ad is already in its slot when the hook runs. The copy keeps the hook alive if it calls
    // Fail, which resets onScreen_.
    if (auto shown = onScreen_->hooks.onShown) {
        shown();
    }
    return true;
}

std::optional<HouseAdView> HouseAds::OnScreen() const {
    if (!onScreen_) {
        return std::nullopt;
    }
    HouseAdView view = onScreen_->view;
    view.secondsLeft = std::max(0.0, onScreen_->endsAt - Now());
    // A rewarded ad can close from the start; other formats wait out the countdown, so a 5 s
    // interstitial presented at 10 closes from 15.
    view.canClose = view.format == HouseAdFormat::Rewarded || view.secondsLeft <= 0;
    return view;
}

void HouseAds::EarnRewardIfDue() {
    if (!onScreen_ || onScreen_->view.format != HouseAdFormat::Rewarded ||
        onScreen_->view.rewardEarned || Now() < onScreen_->endsAt) {
        return;
    }
    // Set before the hook so that a nested or later call cannot pay a second time.
    onScreen_->view.rewardEarned = true;
    if (auto earned = onScreen_->hooks.onRewardEarned) {
        earned();
    }
}

bool HouseAds::Close() {
    auto view = OnScreen();
    if (!view || !view->canClose) {
        return false;
    }
    // Pays a reward that came due since the last Tick, before the ad and its hook are gone.
    EarnRewardIfDue();
    auto closed = std::move(onScreen_->hooks.onClosed);
    onScreen_.reset();
    if (closed) {
        closed();
    }
    return true;
}

bool HouseAds::Fail() {
    if (!onScreen_) {
        return false;
    }
    // EarnRewardIfDue is not called on this path, so a countdown that ran out since the last Tick
    // pays nothing.
    auto failed = std::move(onScreen_->hooks.onFailedToShow);
    onScreen_.reset();
    if (failed) {
        failed();
    }
    return true;
}

bool HouseAds::Click() {
    if (!onScreen_) {
        return false;
    }
    if (auto clicked = onScreen_->hooks.onClicked) {
        clicked();
    }
    return true;
}

int HouseAds::AddBanner(std::string network, std::string adUnitId, int width, int height,
                        bool collapsible, HouseBannerHooks hooks) {
    Banner banner;
    // Ids start at 1 and only go up, so a removed banner's id is not given out again.
    banner.view.id = nextBannerId_++;
    banner.view.network = std::move(network);
    banner.view.adUnitId = std::move(adUnitId);
    banner.view.width = width;
    banner.view.height = height;
    banner.view.collapsible = collapsible;
    banner.hooks = std::move(hooks);
    banners_.push_back(std::move(banner));
    return banners_.back().view.id;
}

// The pointer goes into banners_, so adding or removing a banner can make it dangle.
HouseAds::Banner* HouseAds::FindBanner(int id) {
    auto it = std::find_if(banners_.begin(), banners_.end(),
                           [id](const Banner& b) { return b.view.id == id; });
    return it == banners_.end() ? nullptr : &*it;
}

void HouseAds::SetBannerLoaded(int id, bool loaded) {
    if (auto* banner = FindBanner(id)) {
        banner->view.loaded = loaded;
    }
}

void HouseAds::SetBannerVisible(int id, bool visible) {
    if (auto* banner = FindBanner(id)) {
        banner->view.visible = visible;
    }
}

void HouseAds::RemoveBanner(int id) {
    std::erase_if(banners_, [id](const Banner& b) { return b.view.id == id; });
}

std::vector<HouseBannerView> HouseAds::Banners() const {
    std::vector<HouseBannerView> views;
    for (const auto& banner : banners_) {
        views.push_back(banner.view);
    }
    return views;
}

bool HouseAds::ClickBanner(int id) {
    auto* banner = FindBanner(id);
    if (!banner || !banner->view.visible || !banner->view.loaded) {
        return false;
    }
    if (auto clicked = banner->hooks.onClicked) {
        clicked();
    }
    return true;
}

bool HouseAds::CollapseBanner(int id) {
    auto* banner = FindBanner(id);
    // Unlike ClickBanner, this does not require a loaded banner, and the view's own state stays
    // unchanged.
    if (!banner || !banner->view.collapsible || !banner->view.visible) {
        return false;
    }
    if (auto collapsed = banner->hooks.onCollapsed) {
        collapsed();
    }
    return true;
}

}  // namespace platform
