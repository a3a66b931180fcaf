// AppLovin MAX, scripted by tests.
#include "platform/applovin/fake/FakeMaxSdk.h"

#include <algorithm>
#include <thread>

namespace platform {

namespace {
// Supplies the adFormat text that InfoFor puts into ad events. The switch has no default, so a
// value outside the three enumerators ends at the empty string.
const char* FormatCode(FakeMaxFormat format) {
    switch (format) {
        case FakeMaxFormat::Interstitial:
            return "INTER";
        case FakeMaxFormat::Rewarded:
            return "REWARDED";
        case FakeMaxFormat::Banner:
            return "BANNER";
    }
    return "";
}
}  // namespace

// The generic lambda passed as `raise` is compiled against all three event sets, whichever format
// is chosen at run time, so it may name only events that all three have. Hide and FailDisplay
// therefore pick between Interstitial and Rewarded themselves instead of coming through here.
template <typename Raise>
void FakeMaxSdk::RaiseOn(FakeMaxFormat format, Raise raise) {
    switch (format) {
        case FakeMaxFormat::Interstitial:
            raise(Interstitial);
            break;
        case FakeMaxFormat::Rewarded:
            raise(Rewarded);
            break;
        case FakeMaxFormat::Banner:
            raise(Banner);
            break;
    }
}

// Takes mutex_ itself, and std::mutex is not recursive, so callers must record before they lock
// for their own state change. Between the two locks another thread can already see the call in
// Calls() without its effect.
void FakeMaxSdk::Record(std::string call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
}

// Runs one event callback to its end before returning, on this thread or on a fresh one, so a test
// can check the results right after the scripting call. The callback runs with mutex_ released
// because handlers may call back into the fake, for example to load again after a failure, and
// those methods lock it. With the other thread chosen, a handler must not wait for the calling
// thread, which is blocked in join().
void FakeMaxSdk::Deliver(std::function<void()> callback) {
    bool otherThread;
    {
        std::lock_guard lock(mutex_);
        otherThread = otherThread_;
    }
    if (otherThread) {
        std::thread(std::move(callback)).join();
    } else {
        callback();
    }
}

void FakeMaxSdk::SetSdkKey(const std::string& sdkKey) {
    // The key is a secret of the build: the record says only whether one was given.
    Record(sdkKey.empty() ? "SetSdkKey <empty>" : "SetSdkKey <set>");
}

// With automatic initialization the event is raised before this call returns, so handlers must be
// subscribed beforehand. Otherwise the call only marks initialization as pending for
// CompleteInitialization. The mark is a flag and not a count: two calls still give one completion.
void FakeMaxSdk::InitializeSdk() {
    Record("InitializeSdk");
    bool now;
    {
        std::lock_guard lock(mutex_);
        // Decided once under the lock and kept in a local, so the pending flag and the choice to
        // raise cannot disagree if the setting changes in between.
        now = autoInitialize_;
        initializePending_ = !now;
    }
    if (now) {
        Deliver([this] { OnSdkInitializedEvent.Raise(MaxSdkConfiguration{}); });
    }
}

void FakeMaxSdk::SetAutoInitialize(bool autoInitialize) {
    std::lock_guard lock(mutex_);
    autoInitialize_ = autoInitialize;
}

bool FakeMaxSdk::CompleteInitialization() {
    {
        std::lock_guard lock(mutex_);
        if (!initializePending_) {
            return false;
        }
        // Cleared before the event goes out, so a handler that calls CompleteInitialization again
        // gets false instead of raising the event a second time.
        initializePending_ = false;
    }
    Deliver([this] { OnSdkInitializedEvent.Raise(MaxSdkConfiguration{}); });
    return true;
}

void FakeMaxSdk::SetDeliverOnOtherThread(bool otherThread) {
    std::lock_guard lock(mutex_);
    otherThread_ = otherThread;
}

void FakeMaxSdk::SetTablet(bool tablet) {
    std::lock_guard lock(mutex_);
    tablet_ = tablet;
}

void FakeMaxSdk::SetHasUserConsent(bool hasUserConsent) {
    Record(std::string("SetHasUserConsent ") + (hasUserConsent ? "true" : "false"));
    std::lock_guard lock(mutex_);
    consent_ = hasUserConsent;
}

bool FakeMaxSdk::HasUserConsent() const {
    std::lock_guard lock(mutex_);
    return consent_;
}

bool FakeMaxSdk::IsTablet() const {
    std::lock_guard lock(mutex_);
    return tablet_;
}

void FakeMaxSdk::SetExtraParameter(const std::string& key, const std::string& value) {
    Record("SetExtraParameter " + key + "=" + value);
    std::lock_guard lock(mutex_);
    // The map keeps the last value of a key, while the call record keeps each assignment in order.
    extras_[key] = value;
}

std::optional<std::string> FakeMaxSdk::ExtraParameter(const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto it = extras_.find(key);
    return it == extras_.end() ? std::nullopt : std::optional(it->second);
}

// Leaves a trace only in the call record; ExtraParameter and LocalExtra do not see it.
void FakeMaxSdk::SetInterstitialExtraParameter(const std::string& adUnitId, const std::string& key,
                                               const std::string& value) {
    Record("SetInterstitialExtraParameter " + adUnitId + " " + key + "=" + value);
}

void FakeMaxSdk::SetInterstitialLocalExtraParameter(const std::string& adUnitId,
                                                    const std::string& key,
                                                    const MaxLocalExtra& value) {
    // The record names the ad unit and key but not the value, which a test reads back through
    // LocalExtra.
    Record("SetInterstitialLocalExtraParameter " + adUnitId + " " + key);
    std::lock_guard lock(mutex_);
    // The three formats share this map, keyed by ad unit and key without the format. The same pair
    // set again, even through another format's setter, replaces the earlier value.
    localExtras_[{adUnitId, key}] = value;
}

void FakeMaxSdk::SetRewardedAdLocalExtraParameter(const std::string& adUnitId,
                                                  const std::string& key,
                                                  const MaxLocalExtra& value) {
    Record("SetRewardedAdLocalExtraParameter " + adUnitId + " " + key);
    std::lock_guard lock(mutex_);
    localExtras_[{adUnitId, key}] = value;
}

void FakeMaxSdk::SetBannerLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                              const MaxLocalExtra& value) {
    Record("SetBannerLocalExtraParameter " + adUnitId + " " + key);
    std::lock_guard lock(mutex_);
    localExtras_[{adUnitId, key}] = value;
}

std::optional<MaxLocalExtra> FakeMaxSdk::LocalExtra(const std::string& adUnitId,
                                                    const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto it = localExtras_.find({adUnitId, key});
    return it == localExtras_.end() ? std::nullopt : std::optional(it->second);
}

// Only queues the request; no event is raised until SucceedLoad or FailLoad answers it. Repeated
// loads of one ad unit are not merged, so two calls need two answers.
void FakeMaxSdk::LoadInterstitial(const std::string& adUnitId) {
    Record("LoadInterstitial " + adUnitId);
    std::lock_guard lock(mutex_);
    pending_[static_cast<int>(FakeMaxFormat::Interstitial)].push_back(adUnitId);
    lastRequested_[static_cast<int>(FakeMaxFormat::Interstitial)] = adUnitId;
}

// Does not check that an ad was loaded and raises no event. It remembers the ad so that Hide,
// FailDisplay, Click and Pay can act on it later.
void FakeMaxSdk::ShowInterstitial(const std::string& adUnitId, const std::string& placement) {
    Record("ShowInterstitial " + adUnitId + " " + placement);
    std::lock_guard lock(mutex_);
    // Slot 0 must stay equal to the value of FakeMaxFormat::Interstitial, since ShownOf indexes
    // shown_ by the enumerator. The network name keeps its default from Shown.
    shown_[0] = Shown{adUnitId, placement};
}

void FakeMaxSdk::LoadRewardedAd(const std::string& adUnitId) {
    Record("LoadRewardedAd " + adUnitId);
    std::lock_guard lock(mutex_);
    pending_[static_cast<int>(FakeMaxFormat::Rewarded)].push_back(adUnitId);
    lastRequested_[static_cast<int>(FakeMaxFormat::Rewarded)] = adUnitId;
}

void FakeMaxSdk::ShowRewardedAd(const std::string& adUnitId, const std::string& placement) {
    Record("ShowRewardedAd " + adUnitId + " " + placement);
    std::lock_guard lock(mutex_);
    // Slot 1 is the value of FakeMaxFormat::Rewarded, as ShownOf expects.
    shown_[1] = Shown{adUnitId, placement};
}

void FakeMaxSdk::CreateBanner(const std::string& adUnitId, MaxBannerPosition) {
    Record("CreateBanner " + adUnitId + " bottom-center");
    std::lock_guard lock(mutex_);
    // One banner id is kept, and a non-empty id is what marks a banner as created. A second
    // CreateBanner moves later refreshes, clicks and payments to the new id.
    bannerId_ = adUnitId;
}

void FakeMaxSdk::SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                         const std::string& value) {
    Record("SetBannerExtraParameter " + adUnitId + " " + key + "=" + value);
}

void FakeMaxSdk::SetBannerBackgroundColor(const std::string& adUnitId, MaxColor color) {
    Record("SetBannerBackgroundColor " + adUnitId + " " + std::to_string(color.r) + "," +
           std::to_string(color.g) + "," + std::to_string(color.b) + "," + std::to_string(color.a));
}

// Queues the banner's first load, answered by SucceedLoad or FailLoad like the other formats. The
// id queued is this argument, while RefreshBanner uses the one from CreateBanner, so a test should
// pass the same id to both.
void FakeMaxSdk::StartBannerAutoRefresh(const std::string& adUnitId) {
    Record("StartBannerAutoRefresh " + adUnitId);
    std::lock_guard lock(mutex_);
    pending_[static_cast<int>(FakeMaxFormat::Banner)].push_back(adUnitId);
    lastRequested_[static_cast<int>(FakeMaxFormat::Banner)] = adUnitId;
}

void FakeMaxSdk::ShowBanner(const std::string& adUnitId) {
    Record("ShowBanner " + adUnitId);
    std::lock_guard lock(mutex_);
    // One flag serves the whole fake; the ad unit id goes only into the record.
    bannerShown_ = true;
}

void FakeMaxSdk::HideBanner(const std::string& adUnitId) {
    Record("HideBanner " + adUnitId);
    std::lock_guard lock(mutex_);
    bannerShown_ = false;
}

bool FakeMaxSdk::IsBannerShown() const {
    std::lock_guard lock(mutex_);
    return bannerShown_;
}

std::vector<std::string> FakeMaxSdk::PendingLoads(FakeMaxFormat format) const {
    std::lock_guard lock(mutex_);
    const auto& queue = pending_[static_cast<int>(format)];
    return {queue.begin(), queue.end()};
}

// Leaves networkPlacement at its default; Pay is the one caller that fills it in afterwards. It
// touches no shared state, so it needs no lock.
MaxAdInfo FakeMaxSdk::InfoFor(FakeMaxFormat format, const std::string& adUnitId, double revenue,
                              const std::string& networkName, const std::string& placement) const {
    MaxAdInfo info;
    info.adUnitIdentifier = adUnitId;
    info.adFormat = FormatCode(format);
    info.networkName = networkName;
    info.placement = placement;
    info.revenue = revenue;
    return info;
}

// Answers pending loads in the order they were asked: with "a" and then "b" queued, the first call
// raises the loaded event for "a" and leaves "b" pending.
bool FakeMaxSdk::SucceedLoad(FakeMaxFormat format, double revenue, const std::string& networkName) {
    std::string adUnitId;
    {
        std::lock_guard lock(mutex_);
        auto& queue = pending_[static_cast<int>(format)];
        if (queue.empty()) {
            return false;
        }
        adUnitId = queue.front();
        // Removed before the event is raised, so a handler that loads again at once adds a new
        // entry behind the others and PendingLoads no longer lists the answered one.
        queue.pop_front();
    }
    RaiseLoaded(format, InfoFor(format, adUnitId, revenue, networkName));
    return true;
}

void FakeMaxSdk::RaiseLoaded(FakeMaxFormat format, const MaxAdInfo& info) {
    // Deliver's callback owns copies of the format and the info. The inner lambda can capture by
    // reference because it runs and ends inside that callback.
    Deliver([this, format, info] {
        RaiseOn(format,
                [&](auto& events) { events.OnAdLoadedEvent.Raise(info.adUnitIdentifier, info); });
    });
}

// The failing counterpart of SucceedLoad, with the same queue order. If the handler retries
// immediately, the retry is already pending when this returns true, and the next answer may go to
// it.
bool FakeMaxSdk::FailLoad(FakeMaxFormat format, const std::string& message,
                          const std::string& mediatedMessage) {
    std::string adUnitId;
    {
        std::lock_guard lock(mutex_);
        auto& queue = pending_[static_cast<int>(format)];
        if (queue.empty()) {
            return false;
        }
        adUnitId = queue.front();
        queue.pop_front();
    }
    RaiseLoadFailed(format, adUnitId, MaxErrorInfo{message, mediatedMessage});
    return true;
}

void FakeMaxSdk::RaiseLoadFailed(FakeMaxFormat format, const std::string& adUnitId,
                                 const MaxErrorInfo& error) {
    Deliver([this, format, adUnitId, error] {
        RaiseOn(format, [&](auto& events) { events.OnAdLoadFailedEvent.Raise(adUnitId, error); });
    });
}

// Uses lastRequested_, which answers do not clear. After LoadInterstitial("a") and SucceedLoad,
// this raises another event for "a" while PendingLoads stays empty; called before SucceedLoad, it
// leaves "a" pending. The revenue counts only when `ok` is true and the message only when it is
// false.
bool FakeMaxSdk::RaiseLateLoad(FakeMaxFormat format, bool ok, double revenue,
                               const std::string& message) {
    std::string adUnitId;
    {
        std::lock_guard lock(mutex_);
        adUnitId = lastRequested_[static_cast<int>(format)];
    }
    // An empty id stands for "never asked", so a load requested with an empty ad unit id is also
    // refused here.
    if (adUnitId.empty()) {
        return false;
    }
    if (ok) {
        RaiseLoaded(format, InfoFor(format, adUnitId, revenue, "AppLovin"));
    } else {
        RaiseLoadFailed(format, adUnitId, MaxErrorInfo{message, ""});
    }
    return true;
}

// Needs only a created banner, whether or not it is shown or refreshing. It does not touch the
// pending loads, so calling it before the first answer leaves that first load still waiting.
bool FakeMaxSdk::RefreshBanner(bool ok, double revenue, const std::string& message) {
    std::string adUnitId;
    {
        std::lock_guard lock(mutex_);
        if (bannerId_.empty()) {
            return false;
        }
        adUnitId = bannerId_;
    }
    if (ok) {
        RaiseLoaded(FakeMaxFormat::Banner,
                    InfoFor(FakeMaxFormat::Banner, adUnitId, revenue, "AppLovin"));
    } else {
        Deliver([this, adUnitId, message] {
            Banner.OnAdLoadFailedEvent.Raise(adUnitId, MaxErrorInfo{message, ""});
        });
    }
    return true;
}

// Returns a copy, so callers can build their event without holding the lock. An empty result means
// nothing of this format was shown or created yet.
std::optional<FakeMaxSdk::Shown> FakeMaxSdk::ShownOf(FakeMaxFormat format) const {
    std::lock_guard lock(mutex_);
    // Must come before the indexing below: shown_ has two slots, and the banner's enumerator, 2,
    // would read past its end. A banner has no placement, hence the empty text.
    if (format == FakeMaxFormat::Banner) {
        return bannerId_.empty() ? std::nullopt : std::optional(Shown{bannerId_, ""});
    }
    return shown_[static_cast<int>(format)];
}

// Raises the hidden event but keeps the shown entry, so a test may hide twice, or send a click,
// reward or payment after the hide. Banners are refused, as the choice below covers just the two
// full-screen formats.
bool FakeMaxSdk::Hide(FakeMaxFormat format) {
    auto shown = ShownOf(format);
    if (!shown || format == FakeMaxFormat::Banner) {
        return false;
    }
    const auto info = InfoFor(format, shown->adUnitId, 0, shown->networkName, shown->placement);
    Deliver([this, format, info] {
        (format == FakeMaxFormat::Interstitial ? Interstitial.OnAdHiddenEvent
                                               : Rewarded.OnAdHiddenEvent)
            .Raise(info.adUnitIdentifier, info);
    });
    return true;
}

// Fails the display after the show call has returned, as a separate step of the test. As with
// Hide, the shown entry stays and banners give false.
bool FakeMaxSdk::FailDisplay(FakeMaxFormat format, const std::string& message,
                             const std::string& mediatedMessage) {
    auto shown = ShownOf(format);
    if (!shown || format == FakeMaxFormat::Banner) {
        return false;
    }
    const auto info = InfoFor(format, shown->adUnitId, 0, shown->networkName, shown->placement);
    const MaxErrorInfo error{message, mediatedMessage};
    Deliver([this, format, info, error] {
        (format == FakeMaxFormat::Interstitial ? Interstitial.OnAdDisplayFailedEvent
                                               : Rewarded.OnAdDisplayFailedEvent)
            .Raise(info.adUnitIdentifier, error, info);
    });
    return true;
}

// Unlike Hide, this also works for a banner, once it has been created.
bool FakeMaxSdk::Click(FakeMaxFormat format) {
    auto shown = ShownOf(format);
    if (!shown) {
        return false;
    }
    const auto info = InfoFor(format, shown->adUnitId, 0, shown->networkName, shown->placement);
    Deliver([this, format, info] {
        RaiseOn(format,
                [&](auto& events) { events.OnAdClickedEvent.Raise(info.adUnitIdentifier, info); });
    });
    return true;
}

// Grants a fixed reward of 1 "Reward". Nothing ties it to Hide, so the test decides whether the
// reward arrives before or after the ad closes.
bool FakeMaxSdk::ReceiveReward() {
    auto shown = ShownOf(FakeMaxFormat::Rewarded);
    if (!shown) {
        return false;
    }
    const auto info =
        InfoFor(FakeMaxFormat::Rewarded, shown->adUnitId, 0, shown->networkName, shown->placement);
    Deliver([this, info] {
        Rewarded.OnAdReceivedRewardEvent.Raise(info.adUnitIdentifier, MaxReward{"Reward", 1}, info);
    });
    return true;
}

bool FakeMaxSdk::Pay(FakeMaxFormat format, double revenue, const std::string& networkName,
                     const std::string& networkPlacement) {
    auto shown = ShownOf(format);
    if (!shown) {
        return false;
    }
    // The network name comes from the argument and not from the shown ad, which lets a test pay
    // the same ad as different networks.
    auto info = InfoFor(format, shown->adUnitId, revenue, networkName, shown->placement);
    info.networkPlacement = networkPlacement;
    Deliver([this, format, info] {
        RaiseOn(format, [&](auto& events) {
            events.OnAdRevenuePaidEvent.Raise(info.adUnitIdentifier, info);
        });
    });
    return true;
}

std::vector<std::string> FakeMaxSdk::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

// Matches by plain prefix, so an ad unit id can match a longer one: "LoadInterstitial a1" also
// counts "LoadInterstitial a12". An empty prefix counts every recorded call.
std::size_t FakeMaxSdk::CountCalls(const std::string& prefix) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(
        std::count_if(calls_.begin(), calls_.end(),
                      [&prefix](const std::string& c) { return c.starts_with(prefix); }));
}

}  // namespace platform
