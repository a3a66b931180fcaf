// Google Mobile Ads and the consent SDK, scripted by tests.
#include "platform/admob/fake/FakeMobileAds.h"

#include <algorithm>
#include <thread>
#include <utility>

namespace platform {

namespace {

// Plays the ad SDK and the consent SDK from a test's script. Ad calls are noted as text, and loads
// wait in pending_ until the test answers them; a successful full-screen load creates the ad
// object, and showing it puts it in shown_, where Close, Click and Pay find it. Banners are
// tracked through weak pointers instead. One mutex guards the ad state and is not recursive, so
// Record comes before a lock and callbacks run with it released. The consent fake keeps its own
// mutex and calls back on the calling thread.
const char* SlotName(FakeAdMobSlot slot) {
    switch (slot) {
        case FakeAdMobSlot::AppOpen:
            return "AppOpenAd";
        case FakeAdMobSlot::Interstitial:
            return "InterstitialAd";
        case FakeAdMobSlot::Rewarded:
            return "RewardedAd";
        case FakeAdMobSlot::Banner:
        case FakeAdMobSlot::CollapsibleBanner:
            return "BannerView";
    }
    return "";
}

// Guards shown_, which has three entries for slots 0 to 2; Banner is 3 and CollapsibleBanner 4,
// past its end.
bool IsFullScreen(FakeAdMobSlot slot) {
    return slot == FakeAdMobSlot::AppOpen || slot == FakeAdMobSlot::Interstitial ||
           slot == FakeAdMobSlot::Rewarded;
}

}  // namespace

template <typename Base>
class FakeFullScreenAd : public Base, public std::enable_shared_from_this<FakeFullScreenAd<Base>> {
public:
    FakeFullScreenAd(FakeMobileAds& owner, FakeAdMobSlot slot, std::string adUnitId)
        : Base(std::move(adUnitId)), owner_(owner), slot_(slot) {}

    void Destroy() override {
        owner_.Record(std::string(SlotName(slot_)) + ".Destroy " + this->AdUnitId());
        std::lock_guard lock(owner_.mutex_);
        // Only a flag: shown_ may still hold the ad, and ShownAd filters it out by this flag.
        destroyed_ = true;
    }
    bool Destroyed() const {
        std::lock_guard lock(owner_.mutex_);
        return destroyed_;
    }

protected:
    void MarkShown(std::function<void(const AdReward&)> onReward) {
        owner_.Record(std::string(SlotName(slot_)) + ".Show " + this->AdUnitId());
        std::lock_guard lock(owner_.mutex_);
        // shared_from_this needs the ad to be owned by a shared_ptr, which FullScreenCompletion
        // sees to with make_shared. The stored pointer keeps the ad alive even if the program
        // drops its own, until another ad is shown in the slot.
        owner_.shown_[static_cast<int>(slot_)] = this->shared_from_this();
        // Other formats pass nullptr here, which would otherwise wipe the reward callback of a
        // rewarded ad.
        if (slot_ == FakeAdMobSlot::Rewarded) {
            owner_.rewardCallback_ = std::move(onReward);
        }
    }

private:
    FakeMobileAds& owner_;
    FakeAdMobSlot slot_;
    bool destroyed_ = false;
};

namespace {

class FakeAppOpenAd final : public FakeFullScreenAd<AppOpenAd> {
public:
    using FakeFullScreenAd::FakeFullScreenAd;
    void Show() override { MarkShown(nullptr); }
};

class FakeInterstitialAd final : public FakeFullScreenAd<InterstitialAd> {
public:
    using FakeFullScreenAd::FakeFullScreenAd;
    void Show() override { MarkShown(nullptr); }
};

class FakeRewardedAd final : public FakeFullScreenAd<RewardedAd> {
public:
    using FakeFullScreenAd::FakeFullScreenAd;
    void Show(std::function<void(const AdReward&)> onUserEarnedReward) override {
        MarkShown(std::move(onUserEarnedReward));
    }
};

// Each base gives its own FakeFullScreenAd instantiation, with no shared parent that has
// Destroyed, so the concrete types are tried in turn. A null or foreign ad counts as destroyed.
// Destroyed takes the mutex, so the caller must not hold it.
bool IsDestroyed(const std::shared_ptr<FullScreenAd>& ad) {
    if (auto a = std::dynamic_pointer_cast<FakeAppOpenAd>(ad)) {
        return a->Destroyed();
    }
    if (auto i = std::dynamic_pointer_cast<FakeInterstitialAd>(ad)) {
        return i->Destroyed();
    }
    if (auto r = std::dynamic_pointer_cast<FakeRewardedAd>(ad)) {
        return r->Destroyed();
    }
    return true;
}

}  // namespace

class FakeMobileAds::View final : public BannerView, public std::enable_shared_from_this<View> {
public:
    View(FakeMobileAds& owner, std::string adUnitId, AdSize size, AdPosition position)
        : BannerView(std::move(adUnitId), size, position), owner_(owner) {}

    void LoadAd(const AdRequest& request) override {
        const bool collapsible = request.extras.contains("collapsible");
        std::string call = "BannerView.LoadAd " + AdUnitId();
        for (const auto& [key, value] : request.extras) {
            call += " " + key + "=" + value;
        }
        owner_.Record(call);
        std::lock_guard lock(owner_.mutex_);
        // Changes the slot as soon as the load is requested: a test then finds the view under
        // CollapsibleBanner, even before the answer.
        collapsible_ = collapsible;
        // A destroyed view still leaves its call in the record but queues no load.
        if (destroyed_) {
            return;
        }
        // The weak pointer lets a queued load outlive its view; answering it then raises nothing,
        // though CompleteLoad still returns true.
        owner_.pending_.push_back(
            {collapsible ? FakeAdMobSlot::CollapsibleBanner : FakeAdMobSlot::Banner, AdUnitId(),
             [weak = weak_from_this()](bool ok, std::optional<AdError> error) {
                 auto self = weak.lock();
                 if (!self) {
                     return;
                 }
                 if (ok) {
                     self->OnBannerAdLoaded.Raise();
                 } else {
                     // Without an error the handlers get a default AdError, so
                     // FailLoadWithoutError still reaches a banner as a failure.
                     self->OnBannerAdLoadFailed.Raise(error.value_or(AdError{}));
                 }
             }});
    }
    void Show() override {
        owner_.Record("BannerView.Show " + AdUnitId());
        std::lock_guard lock(owner_.mutex_);
        visible_ = true;
    }
    void Hide() override {
        owner_.Record("BannerView.Hide " + AdUnitId());
        std::lock_guard lock(owner_.mutex_);
        visible_ = false;
    }
    void Destroy() override {
        owner_.Record("BannerView.Destroy " + AdUnitId());
        std::lock_guard lock(owner_.mutex_);
        destroyed_ = true;
        visible_ = false;
    }

    // Takes no lock, because LiveView calls it with the mutex held.
    FakeAdMobSlot Slot() const {
        return collapsible_ ? FakeAdMobSlot::CollapsibleBanner : FakeAdMobSlot::Banner;
    }
    bool destroyed_ = false;
    // A new view counts as visible without a Show call and before any load.
    bool visible_ = true;
    bool collapsible_ = false;

private:
    FakeMobileAds& owner_;
};

FakeMobileAds::FakeMobileAds() = default;
FakeMobileAds::~FakeMobileAds() = default;

void FakeMobileAds::Record(std::string call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
}

// Hands a callback over on the thread the test chose. The flag is copied under the lock and the
// lock released, since the callback may call back into this object.
void FakeMobileAds::Deliver(std::function<void()> callback) {
    bool otherThread;
    {
        std::lock_guard lock(mutex_);
        otherThread = otherThread_;
    }
    auto run = [this, callback = std::move(callback)] {
        if (RaiseAdEventsOnMainThread()) {
            ExecuteOnMainThread(callback);
        } else {
            callback();
        }
    };
    if (otherThread) {
        std::thread(run).join();
    } else {
        run();
    }
}

void FakeMobileAds::Initialize(std::function<void()> onInitialized) {
    Record("Initialize");
    bool now;
    {
        std::lock_guard lock(mutex_);
        now = autoInitialize_;
        if (!now) {
            // Holds one waiting callback: a second Initialize before completion replaces the
            // first.
            onInitialized_ = std::move(onInitialized);
        }
    }
    if (now && onInitialized) {
        Deliver(std::move(onInitialized));
    }
}

void FakeMobileAds::SetAutoInitialize(bool autoInitialize) {
    std::lock_guard lock(mutex_);
    autoInitialize_ = autoInitialize;
}

bool FakeMobileAds::CompleteInitialization() {
    std::function<void()> callback;
    {
        std::lock_guard lock(mutex_);
        // Taken out in one step, so a second call finds nothing and returns false instead of
        // completing twice.
        callback = std::exchange(onInitialized_, nullptr);
    }
    if (!callback) {
        return false;
    }
    Deliver(std::move(callback));
    return true;
}

void FakeMobileAds::SetDeliverOnOtherThread(bool otherThread) {
    std::lock_guard lock(mutex_);
    otherThread_ = otherThread;
}

// Builds the answer for a full-screen load. The ad is created when the answer is given, so
// answering the same load twice, as RaiseLateLoad does, hands over two separate ads. A success
// drops any error; a failure passes a null ad with the error, which may itself be empty.
template <typename Ad, typename Concrete>
static std::function<void(bool, std::optional<AdError>)> FullScreenCompletion(
    FakeMobileAds& owner, FakeAdMobSlot slot, std::string adUnitId, AdLoadCallback<Ad> onLoaded) {
    return [&owner, slot, adUnitId, onLoaded](bool ok, std::optional<AdError> error) {
        if (!onLoaded) {
            return;
        }
        if (ok) {
            onLoaded(std::make_shared<Concrete>(owner, slot, adUnitId), std::nullopt);
        } else {
            onLoaded(nullptr, std::move(error));
        }
    };
}

// The request is ignored for full-screen loads. Record locks the mutex itself, so it has to finish
// before the lock is taken here.
void FakeMobileAds::LoadAppOpenAd(const std::string& adUnitId, const AdRequest&,
                                  AdLoadCallback<AppOpenAd> onLoaded) {
    Record("LoadAppOpenAd " + adUnitId);
    std::lock_guard lock(mutex_);
    pending_.push_back({FakeAdMobSlot::AppOpen, adUnitId,
                        FullScreenCompletion<AppOpenAd, FakeAppOpenAd>(
                            *this, FakeAdMobSlot::AppOpen, adUnitId, std::move(onLoaded))});
}

void FakeMobileAds::LoadInterstitialAd(const std::string& adUnitId, const AdRequest&,
                                       AdLoadCallback<InterstitialAd> onLoaded) {
    Record("LoadInterstitialAd " + adUnitId);
    std::lock_guard lock(mutex_);
    // Loads of all slots share one queue; CompleteLoad searches it by the slot in the entry.
    pending_.push_back({FakeAdMobSlot::Interstitial, adUnitId,
                        FullScreenCompletion<InterstitialAd, FakeInterstitialAd>(
                            *this, FakeAdMobSlot::Interstitial, adUnitId, std::move(onLoaded))});
}

void FakeMobileAds::LoadRewardedAd(const std::string& adUnitId, const AdRequest&,
                                   AdLoadCallback<RewardedAd> onLoaded) {
    Record("LoadRewardedAd " + adUnitId);
    std::lock_guard lock(mutex_);
    pending_.push_back({FakeAdMobSlot::Rewarded, adUnitId,
                        FullScreenCompletion<RewardedAd, FakeRewardedAd>(
                            *this, FakeAdMobSlot::Rewarded, adUnitId, std::move(onLoaded))});
}

std::shared_ptr<BannerView> FakeMobileAds::CreateBannerView(const std::string& adUnitId,
                                                            AdSize size, AdPosition) {
    Record("CreateBannerView " + adUnitId + " " + std::to_string(size.width) + "x" +
           std::to_string(size.height) + " bottom");
    auto view = std::make_shared<View>(*this, adUnitId, size, AdPosition::Bottom);
    std::lock_guard lock(mutex_);
    // Held weakly, so the caller decides how long the view lives.
    views_.push_back(view);
    return view;
}

AdSize FakeMobileAds::GetPortraitAnchoredAdaptiveBannerAdSizeWithWidth(int width) const {
    // kFullWidth is replaced by 360; other widths are used as given, so 320 stays 320.
    const int w = width == kFullWidth ? 360 : width;
    return {w, AnchoredAdaptiveBannerHeight(w)};
}

std::size_t FakeMobileAds::PendingLoads(FakeAdMobSlot slot) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count_if(
        pending_.begin(), pending_.end(), [slot](const PendingLoad& p) { return p.slot == slot; }));
}

bool FakeMobileAds::CompleteLoad(FakeAdMobSlot slot, bool ok, std::optional<AdError> error) {
    std::function<void(bool, std::optional<AdError>)> complete;
    {
        std::lock_guard lock(mutex_);
        auto it = std::find_if(pending_.begin(), pending_.end(),
                               [slot](const PendingLoad& p) { return p.slot == slot; });
        if (it == pending_.end()) {
            return false;
        }
        // Moved out before erase destroys the entry, then copied for RaiseLateLoad before the
        // answer is delivered. With interstitial A, rewarded B and interstitial C waiting, an
        // interstitial answer takes A and leaves B and C in order.
        complete = std::move(it->complete);
        pending_.erase(it);
        lastAnswered_[static_cast<int>(slot)] = complete;
    }
    Deliver([complete, ok, error] { complete(ok, error); });
    return true;
}

bool FakeMobileAds::RaiseLateLoad(FakeAdMobSlot slot, bool ok, const std::string& message) {
    std::function<void(bool, std::optional<AdError>)> complete;
    {
        std::lock_guard lock(mutex_);
        // Copied and left in place, so the same load can be answered late more than once.
        complete = lastAnswered_[static_cast<int>(slot)];
    }
    if (!complete) {
        return false;
    }
    std::optional<AdError> error;
    if (!ok) {
        error = AdError{message};
    }
    Deliver([complete, ok, error] { complete(ok, error); });
    return true;
}

bool FakeMobileAds::SucceedLoad(FakeAdMobSlot slot) {
    return CompleteLoad(slot, true, {});
}

bool FakeMobileAds::FailLoad(FakeAdMobSlot slot, const std::string& message) {
    return CompleteLoad(slot, false, AdError{message});
}

bool FakeMobileAds::FailLoadWithoutError(FakeAdMobSlot slot) {
    return CompleteLoad(slot, false, std::nullopt);
}

std::shared_ptr<FullScreenAd> FakeMobileAds::ShownAd(FakeAdMobSlot slot) const {
    if (!IsFullScreen(slot)) {
        return nullptr;
    }
    std::shared_ptr<FullScreenAd> ad;
    {
        std::lock_guard lock(mutex_);
        ad = shown_[static_cast<int>(slot)];
    }
    // Checked with the lock released, because IsDestroyed takes the mutex again.
    return ad && !IsDestroyed(ad) ? ad : nullptr;
}

std::shared_ptr<FakeMobileAds::View> FakeMobileAds::LiveView(FakeAdMobSlot slot) const {
    std::lock_guard lock(mutex_);
    // Newest first: with two live views in the slot, the one created last is taken. Views already
    // freed or destroyed are passed over.
    for (auto it = views_.rbegin(); it != views_.rend(); ++it) {
        if (auto view = it->lock(); view && !view->destroyed_ && view->Slot() == slot) {
            return view;
        }
    }
    return nullptr;
}

bool FakeMobileAds::Close(FakeAdMobSlot slot) {
    auto ad = ShownAd(slot);
    if (!ad) {
        return false;
    }
    // The captured pointer keeps the ad alive while handlers run, even if one shows another ad.
    // The ad stays in shown_ afterwards, so until it is destroyed or replaced the other actions
    // still find it.
    Deliver([ad] { ad->OnAdFullScreenContentClosed.Raise(); });
    return true;
}

bool FakeMobileAds::FailShow(FakeAdMobSlot slot, const std::string& message) {
    auto ad = ShownAd(slot);
    if (!ad) {
        return false;
    }
    Deliver([ad, message] { ad->OnAdFullScreenContentFailed.Raise(AdError{message}); });
    return true;
}

bool FakeMobileAds::Click(FakeAdMobSlot slot) {
    // At most one branch applies: ShownAd gives null for banner slots, and no view has a
    // full-screen slot.
    if (auto ad = ShownAd(slot)) {
        Deliver([ad] { ad->OnAdClicked.Raise(); });
        return true;
    }
    if (auto view = LiveView(slot)) {
        Deliver([view] { view->OnAdClicked.Raise(); });
        return true;
    }
    return false;
}

// The value is in millionths of the currency unit, so 12500 with USD is 0.0125 dollars.
bool FakeMobileAds::Pay(FakeAdMobSlot slot, std::int64_t valueMicros, const std::string& currency) {
    const AdValue value{valueMicros, currency};
    if (auto ad = ShownAd(slot)) {
        // Paid events come from the SDK's own thread and are not moved to the main thread.
        auto raise = [ad, value] { ad->OnAdPaid.Raise(value); };
        bool otherThread;
        {
            std::lock_guard lock(mutex_);
            otherThread = otherThread_;
        }
        otherThread ? std::thread(raise).join() : raise();
        return true;
    }
    if (auto view = LiveView(slot)) {
        Deliver([view, value] { view->OnAdPaid.Raise(value); });
        return true;
    }
    return false;
}

bool FakeMobileAds::EarnReward() {
    std::function<void(const AdReward&)> reward;
    {
        std::lock_guard lock(mutex_);
        // Copied, not taken, so each call pays again until the ad is destroyed.
        reward = rewardCallback_;
    }
    // The callback stays set after its ad is destroyed, so the ad is checked too.
    if (!reward || !ShownAd(FakeAdMobSlot::Rewarded)) {
        return false;
    }
    Deliver([reward] { reward(AdReward{"Reward", 1}); });
    return true;
}

bool FakeMobileAds::Collapse() {
    auto view = LiveView(FakeAdMobSlot::CollapsibleBanner);
    if (!view) {
        return false;
    }
    Deliver([view] { view->OnAdFullScreenContentClosed.Raise(); });
    return true;
}

bool FakeMobileAds::IsBannerVisible(FakeAdMobSlot slot) const {
    // Looked up before locking, since LiveView locks the same mutex. A missing view counts as not
    // visible.
    auto view = LiveView(slot);
    std::lock_guard lock(mutex_);
    return view && view->visible_;
}

std::vector<std::string> FakeMobileAds::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

// Matches from the start of the text: "Load" counts full-screen loads but not "BannerView.LoadAd".
std::size_t FakeMobileAds::CountCalls(const std::string& prefix) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(
        std::count_if(calls_.begin(), calls_.end(),
                      [&prefix](const std::string& c) { return c.starts_with(prefix); }));
}

// Counts the call and keeps its parameters even when it completes at once. Without auto completion
// the callback waits for CompleteUpdate, and a further Update replaces it. The answer of
// CanRequestAds is not touched.
void FakeUserMessagingPlatform::Update(const ConsentRequestParameters& parameters,
                                       ConsentCallback onUpdated) {
    bool now;
    {
        std::lock_guard lock(mutex_);
        ++updates_;
        lastParameters_ = parameters;
        now = autoComplete_;
        if (!now) {
            pendingUpdate_ = std::move(onUpdated);
        }
    }
    if (now && onUpdated) {
        onUpdated(std::nullopt);
    }
}

bool FakeUserMessagingPlatform::CanRequestAds() const {
    std::lock_guard lock(mutex_);
    return canRequestAds_;
}

void FakeUserMessagingPlatform::LoadAndShowConsentFormIfRequired(ConsentCallback onDismissed) {
    bool now;
    {
        std::lock_guard lock(mutex_);
        ++forms_;
        now = autoComplete_;
        if (now) {
            // Granted before the callback runs, so CanRequestAds is already true inside it.
            canRequestAds_ = true;
        } else {
            pendingForm_ = std::move(onDismissed);
        }
    }
    if (now && onDismissed) {
        onDismissed(std::nullopt);
    }
}

void FakeUserMessagingPlatform::SetCanRequestAds(bool can) {
    std::lock_guard lock(mutex_);
    canRequestAds_ = can;
}

// Affects later calls; a callback already waiting still needs CompleteUpdate or CompleteForm.
void FakeUserMessagingPlatform::SetAutoComplete(bool autoComplete) {
    std::lock_guard lock(mutex_);
    autoComplete_ = autoComplete;
}

bool FakeUserMessagingPlatform::CompleteUpdate(std::optional<std::string> error) {
    ConsentCallback callback;
    {
        std::lock_guard lock(mutex_);
        // Emptied under the lock and called after it, so the callback may start a new Update.
        callback = std::exchange(pendingUpdate_, nullptr);
    }
    if (!callback) {
        return false;
    }
    callback(error ? std::optional<FormError>(FormError{*error}) : std::nullopt);
    return true;
}

bool FakeUserMessagingPlatform::CompleteForm(bool grantConsent, std::optional<std::string> error) {
    ConsentCallback callback;
    {
        std::lock_guard lock(mutex_);
        callback = std::exchange(pendingForm_, nullptr);
        // False leaves the permission as it was; taking it away needs SetCanRequestAds(false).
        if (grantConsent) {
            canRequestAds_ = true;
        }
    }
    if (!callback) {
        return false;
    }
    callback(error ? std::optional<FormError>(FormError{*error}) : std::nullopt);
    return true;
}

int FakeUserMessagingPlatform::UpdateCount() const {
    std::lock_guard lock(mutex_);
    return updates_;
}

int FakeUserMessagingPlatform::FormCount() const {
    std::lock_guard lock(mutex_);
    return forms_;
}

// Empty until the first Update.
std::optional<ConsentRequestParameters> FakeUserMessagingPlatform::LastParameters() const {
    std::lock_guard lock(mutex_);
    return lastParameters_;
}

}  // namespace platform
