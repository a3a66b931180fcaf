// The ad controller: initialisation with consent, the format segments, the interval, price
// mode, the banner routines and the return-to-game app-open ad.
#include "InAppAdvertising/IAAController.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "InAppAdvertising/AdsToast.h"
#include "InAppAdvertising/BaseInAppAdvertisingConfig.h"
#include "InAppAdvertising/InAppAdvertisingEvent.h"
#include "InAppAdvertising/MainThreadDispatcher.h"
#include "InAppAdvertising/NetworkNames.h"
#include "engine/Device.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"

namespace boltwise {

// The static entry points below reach the controller through this pointer. While it is null they
// answer with their default for "no ads" or end the request at once, so callers need no check of
// their own.
IAAController* IAAController::instance = nullptr;
// These statics outlive a single controller. The consent object can be registered before a
// controller exists, and ResetProcessState must clear them or the next controller would take
// itself for already initialised.
std::shared_ptr<IConsent> IAAController::consent;
bool IAAController::needInitializationConsent = false;
bool IAAController::isInitialization = false;
std::string IAAController::showInterNetwork;

namespace {
constexpr const char* kReturnGame = "return_game";
constexpr double kComebackDelay = 0.3;

// The static entry points act on the controller when there is one; with none, a query gives
// its answer for "no ads" and a request ends at once in its callback.
template <typename Result, typename Action>
Result OnInstance(Result absent, Action&& action) {
    // `absent` also fixes the return type, so a caller whose answer is an optional has to pass a
    // typed empty optional rather than a bare nullopt.
    IAAController* controller = IAAController::instance;
    return controller != nullptr ? action(*controller) : std::move(absent);
}

template <typename Action>
void OnInstance(Action&& action) {
    if (IAAController* controller = IAAController::instance) {
        action(*controller);
    }
}

// Keeps the promise that a full-screen request ends in its callback: ownership of the callback
// moves either to the action, which must then finish it, or to the direct call here. It runs on
// one of the two paths, not on both.
template <typename Action>
void OnInstanceOrEnd(IAAController::Callback callback, Action&& action) {
    if (IAAController* controller = IAAController::instance) {
        action(*controller, std::move(callback));
    } else if (callback) {
        callback();
    }
}
}  // namespace

IAAController::IAAController(Services services, BaseInAppAdvertisingConfig* config)
    : baseConfig(config), services_(services) {}

IAAController::~IAAController() {
    // The banner routines run with this controller as owner and touch its members after each frame
    // wait, so they must be stopped before the members go away.
    services_.scheduler.StopAll(this);
}

void IAAController::ResetProcessState() {
    // A fresh controller starts from a fresh process's state.
    consent.reset();
    needInitializationConsent = false;
    isInitialization = false;
    showInterNetwork.clear();
}

double IAAController::Now() const {
    return services_.scheduler.GetClock().RealtimeSinceStartup();
}

const engine::Clock& IAAController::GetClock() const {
    return services_.scheduler.GetClock();
}

// Wraps an action for code that may run it after the controller is gone, such as a dispatcher
// delay or the consent callback. The watch is tested first, so a late call does nothing instead of
// touching a destroyed object. An empty action is also accepted.
IAAController::Callback IAAController::Guarded(Callback action) const {
    return [alive = lifetime_.GetWatch(), action = std::move(action)] {
        if (alive && action) {
            action();
        }
    };
}

// ---------------------------------------------------------------- initialisation

void IAAController::Start() {
    if (initializationOnStart && !isInitialization) {
        Internal_Initialization();
    }
}

void IAAController::Initialization() {
    // The flag makes initialisation a one-time step for the process: a second call, or a call
    // after Start() has already done it, changes nothing.
    if (!isInitialization) {
        OnInstance([](IAAController& controller) { controller.Internal_Initialization(); });
    }
}

AdsNetworkManager* IAAController::NetworkAt(int entry) const {
    // A table entry is a network index, and a switched-off network is stored as its index minus
    // ACTIVE_NUMBER. So -ACTIVE_NUMBER resolves to index 0 and 1 - ACTIVE_NUMBER to index 1, which
    // lets initialisation find a disabled network and turn it off. Entries that still fall outside
    // the list give null, and callers must check for that.
    const int index = entry >= 0 ? entry : entry + ACTIVE_NUMBER;
    if (index < 0 || index >= static_cast<int>(networks.size())) {
        return nullptr;
    }
    return networks[index];
}

void IAAController::Internal_Initialization() {
    // Set before any other work, because from here on TakesNetworkDocument() refuses a new
    // document; replacing the networks after they have started would leave the running ones out of
    // the table.
    isInitialization = true;
    const int n = static_cast<int>(networks.size());
    // EnabledInSegment() uses this count as the width of a segment, so it has to match the width
    // the table was built with. A network list changed without passing through here would shift
    // every later segment.
    totalNetworkActive = n;
    if (static_cast<int>(activeNetwork.size()) < 4 * n) {
        engine::Log::Error("IAA: activeNetwork has " + std::to_string(activeNetwork.size()) +
                           " entries for " + std::to_string(n) +
                           " networks; missing entries are treated as absent");
    }
    // The host is attached before any flag is set and before InitializationNetwork() starts the
    // networks, so a network placed in the list without CreateNetWork() has its controller by then
    // too.
    for (AdsNetworkManager* network : networks) {
        if (network != nullptr) {
            network->AttachHost(*this);
        }
    }
    auto entryAt = [&](AdSegment segment, int j) -> std::optional<int> {
        // The table is laid out segment after segment, n slots each. With three networks, slot 2
        // of the segment numbered 1 is at 1 * 3 + 2 = 5. A table that is too short yields no entry
        // instead of a read past its end.
        const std::size_t at = static_cast<std::size_t>(static_cast<int>(segment) * n + j);
        if (at >= activeNetwork.size()) {
            return std::nullopt;
        }
        return activeNetwork[at];
    };
    const std::pair<AdSegment, bool AdsNetworkManager::*> flags[] = {
        {AdSegment::AppOpen, &AdsNetworkManager::useAppOpenAds},
        {AdSegment::Interstitial, &AdsNetworkManager::useInterstitialAds},
        {AdSegment::Rewarded, &AdsNetworkManager::useRewardsAds}};
    // A network listed with a non-negative entry gets the format, and one listed with a negative
    // entry loses it. A network the segment does not mention keeps the flag it came with, and if
    // it is listed twice the later slot decides.
    for (const auto& [segment, flag] : flags) {
        for (int j = 0; j < n; ++j) {
            const auto entry = entryAt(segment, j);
            if (!entry) {
                continue;
            }
            if (AdsNetworkManager* network = NetworkAt(*entry)) {
                network->*flag = *entry >= 0;
            }
        }
    }
    // The banner rank is the slot position, not the network index. If the banner slots hold 2, 0,
    // 1, network 2 gets rank 0, network 0 rank 1 and network 1 rank 2. A switched-off entry gets
    // -1, which no slot number equals.
    for (int j = 0; j < n; ++j) {
        const auto entry = entryAt(AdSegment::Banner, j);
        if (!entry) {
            continue;
        }
        AdsNetworkManager* network = NetworkAt(*entry);
        if (network == nullptr) {
            continue;
        }
        if (*entry < 0) {
            // On a device set to Russian the slot order is overridden: MAX takes rank 0 wherever
            // it stands and AdMob is ranked out. A negative entry was handled first, so this
            // cannot switch a disabled MAX banner back on.
            network->bannerPriority = -1;
        } else if (IsRussian() && network->adPlatform == kMaxNetwork) {
            network->bannerPriority = 0;
        } else if (IsRussian() && network->adPlatform == kAdMobNetwork) {
            network->bannerPriority = -1;
        } else {
            network->bannerPriority = j;
        }
    }

    // Networks start at once when no consent step is registered or it already permits requests.
    // Otherwise their start waits for the consent callback, and ad requests made meanwhile find
    // networks that have not been initialised.
    if (!consent || consent->CanRequestAds()) {
        InitializationNetwork();
    } else {
        // Guarded because the consent object is shared and static, so it can outlive this
        // controller and call back later.
        consent->HookCallback(Guarded([this] { InitializationNetwork(); }));
    }
}

void IAAController::InitializationNetwork() {
    for (AdsNetworkManager* network : networks) {
        if (network != nullptr) {
            network->Initialization();
        }
    }
    // Consent has served its purpose once the networks start. Dropping it makes CheckConsent()
    // answer true from now on, and clearing the flag stops the show requests from prompting it
    // again.
    consent.reset();
    needInitializationConsent = false;
    if (baseConfig != nullptr) {
        // The configuration may keep these two actions and attach or remove the table whenever it
        // likes. They capture the controller directly, so they are usable only while it lives.
        baseConfig->OnBeforeDrawDebugGUI([this] { AddGUI(); }, [this] { RemoveGUI(); });
    }
    // The configuration may already have attached the table just above; AddGUI() ignores the
    // second request.
    if (drawDebugGUI || services_.store.GetInt("DrawDebugAds", 0) != 0) {
        AddGUI();
    }
}

bool IAAController::TakesNetworkDocument() const {
    if (!isInitialization) {
        return true;
    }
    engine::Log::Warning(
        "IAA: the ad networks were already initialised; the network document that arrived "
        "later is ignored");
    return false;
}

void IAAController::OverriderNetwork(std::vector<AdsNetworkManager*> newNetworks,
                                     std::vector<int> newActiveNetwork) {
    if (!TakesNetworkDocument()) {
        return;
    }
    // The list and the table are replaced together because the entries are indices into the list.
    // The list holds plain pointers, so whoever supplies managers not made by CreateNetWork() must
    // keep them alive.
    networks = std::move(newNetworks);
    activeNetwork = std::move(newActiveNetwork);
    Internal_Initialization();
}

AdsNetworkManager* IAAController::CreateNetWork(const std::string& platform) {
    // Any platform other than MAX and AdMob falls through to this template and also switches on
    // price mode, which changes how interstitials and banners are picked from then on.
    const NetworkTemplate* kind = &objVQADS;
    if (platform == kMaxNetwork) {
        kind = &objADMAX;
    } else if (platform == kAdMobNetwork) {
        kind = &objADMOB;
    } else {
        CheckPriceVQADS = true;
    }
    std::unique_ptr<AdsNetworkManager> manager = *kind ? (*kind)() : nullptr;
    if (!manager) {
        engine::Log::Error("IAA: no network template for \"" + platform + "\"; entry skipped");
        return nullptr;
    }
    manager->AttachHost(*this);
    // The controller owns the managers it creates. Each sits behind a unique_ptr, so the raw
    // pointer returned here stays valid when the vector grows.
    createdNetworks_.push_back(std::move(manager));
    return createdNetworks_.back().get();
}

engine::Expected<RemoteADS> IAAController::GetDefaultADSConfig() {
    auto parsed = ParseRemoteADS(textAssetADSDefault);
    if (!parsed) {
        engine::Log::Error("IAA: " + parsed.error() + "; no ad network is built");
        return parsed;
    }
    // Stored only after it has parsed, so a broken default document never replaces what is saved
    // under this key.
    services_.store.SetString("remote_ads", textAssetADSDefault);
    return parsed;
}

// ---------------------------------------------------------------- consent

void IAAController::RegisterConsent(std::shared_ptr<IConsent> newConsent) {
    consent = std::move(newConsent);
    needInitializationConsent = true;
    if (consent) {
        consent->Initialization();
    }
}

void IAAController::InitializationConsentIfNeed() {
    // Every show or hide request passes through here first, so consent that is still pending is
    // asked for again until the networks have started and the flag is cleared.
    if (needInitializationConsent && consent) {
        consent->Initialization();
    }
}

bool IAAController::CheckConsent() {
    return !consent || consent->CanRequestAds();
}

// ---------------------------------------------------------------- policy

bool IAAController::EnableAdsSafe() const {
    // A missing policy and a policy that throws both count as "ads allowed", so an error in the
    // configuration never reaches the scene that asked for an ad.
    try {
        return baseConfig == nullptr || baseConfig->IsEnableAds();
    } catch (...) {
        return true;
    }
}

bool IAAController::CanShowBanner() const {
    try {
        return baseConfig == nullptr || baseConfig->IsCanShowBanner();
    } catch (...) {
        return true;
    }
}

bool IAAController::IsEnableAds() {
    return OnInstance(true, [](IAAController& controller) { return controller.EnableAdsSafe(); });
}

bool IAAController::IsCanShowBanner() {
    return OnInstance(true, [](IAAController& controller) { return controller.CanShowBanner(); });
}

bool IAAController::IntervalAllows(bool ignoreAdsInterval) const {
    // The deadline itself is allowed: with nextTimeShowAds at 130, a request at 129.9 is refused
    // and one at 130 passes.
    return ignoreAdsInterval || Now() >= nextTimeShowAds;
}

bool IAAController::IsRussian() const {
    return services_.device.Language() == "ru";
}

bool IAAController::IsAdsShowing() {
    return OnInstance(false, [](IAAController& controller) { return controller.IsAnAdShowing(); });
}

bool IAAController::IsAnAdShowing() const {
    return std::any_of(networks.rbegin(), networks.rend(), [](AdsNetworkManager* network) {
        return network != nullptr && network->IsAdsShowing();
    });
}

std::string IAAController::PlacementOnScreen() const {
    // Hiding an ad leaves placementShown as it was, so the stored name means something only while
    // an ad is really on screen.
    return IsAnAdShowing() ? placementShown : std::string();
}

void IAAController::TakenBy(const std::string& adsPosition) {
    // Pushes the deadline out of reach while the ad is up, so no other interval-bound request gets
    // through. The hide path has to set a real deadline again through HideAdsAction() or
    // DelayNextInterstitial(); without that, interstitials and app-open ads would stay blocked.
    // Requests that ignore the interval are not held back by it.
    nextTimeShowAds = kFloatMax;
    placementShown = adsPosition;
}

// Returns the segment's networks in slot order, which is the order of preference for the show
// loops. Switched-off entries, entries past the table's end and null networks are left out, so
// callers can use each pointer unchecked. Before initialisation the width is whatever
// totalNetworkActive starts with, not the list's size.
std::vector<AdsNetworkManager*> IAAController::EnabledInSegment(AdSegment segment) const {
    std::vector<AdsNetworkManager*> result;
    const int n = totalNetworkActive;
    for (int j = 0; j < n; ++j) {
        const std::size_t at = static_cast<std::size_t>(static_cast<int>(segment) * n + j);
        if (at >= activeNetwork.size() || activeNetwork[at] < 0) {
            continue;
        }
        if (AdsNetworkManager* network = NetworkAt(activeNetwork[at])) {
            result.push_back(network);
        }
    }
    return result;
}

AdsNetworkManager* IAAController::NetworkNamed(const std::string& name) const {
    for (AdsNetworkManager* network : networks) {
        if (network != nullptr && network->GetNameNetWork() == name) {
            return network;
        }
    }
    return nullptr;
}

void IAAController::ChangeInterstitialPriority() {
    OnInstance([](IAAController& controller) { controller.ChooseInterstitialNetwork(); });
}

void IAAController::ChooseInterstitialNetwork() {
    const AdsNetworkManager* vekra = NetworkNamed(kVekraNetwork);
    const AdsNetworkManager* max = NetworkNamed(kMaxNetwork);
    // An absent network counts as earning nothing. The comparison is strict, so a tie, including
    // both at zero, goes to MAX.
    const double vekraRevenue = vekra ? vekra->InterstitialRevenue() : 0;
    const double maxRevenue = max ? max->InterstitialRevenue() : 0;
    showInterNetwork = vekraRevenue > maxRevenue ? kVekraNetwork : kMaxNetwork;
}

bool IAAController::ChangeBannerPriority() {
    return OnInstance(false,
                      [](IAAController& controller) { return controller.VekraBannerPays(); });
}

bool IAAController::VekraBannerPays() const {
    const AdsNetworkManager* vekra = NetworkNamed(kVekraNetwork);
    const AdsNetworkManager* max = NetworkNamed(kMaxNetwork);
    return (vekra ? vekra->BannerRevenue() : 0) > (max ? max->BannerRevenue() : 0);
}

// ---------------------------------------------------------------- full-screen requests

void IAAController::ShowAppOpenAds(Callback callback, const std::string& adsPosition,
                                   bool ignoreAdsInterval) {
    OnInstanceOrEnd(std::move(callback), [&](IAAController& controller, Callback pending) {
        controller.ShowAppOpen(std::move(pending), adsPosition, ignoreAdsInterval);
    });
}

void IAAController::ShowAppOpen(Callback callback, const std::string& adsPosition,
                                bool ignoreAdsInterval) {
    InitializationConsentIfNeed();
    // Both gates must pass before a network is asked. A refusal is not an error for the caller:
    // control falls to the callback at the end, so the scene goes on as if an ad had just closed.
    if (EnableAdsSafe() && IntervalAllows(ignoreAdsInterval)) {
        for (AdsNetworkManager* network : EnabledInSegment(AdSegment::AppOpen)) {
            // The callback is passed as a copy because a network may decline; it is then still
            // here for the next one or for the direct call below. Once a network accepts, it owns
            // the finish, and returning at once keeps the callback from running twice.
            if (network->ShowAppOpenAds(callback, adsPosition)) {
                TakenBy(adsPosition);
                return;
            }
        }
    }
    if (callback) {
        callback();
    }
}

void IAAController::ShowInterstitialAds(Callback callback, const std::string& adsPosition,
                                        bool ignoreAdsInterval) {
    OnInstanceOrEnd(std::move(callback), [&](IAAController& controller, Callback pending) {
        controller.ShowInterstitial(std::move(pending), adsPosition, ignoreAdsInterval);
    });
}

void IAAController::ShowInterstitial(Callback callback, const std::string& adsPosition,
                                     bool ignoreAdsInterval) {
    InitializationConsentIfNeed();
    if (EnableAdsSafe() && IntervalAllows(ignoreAdsInterval)) {
        if (CheckPriceVQADS) {
            // The choice is renewed for every request, so the current revenue figures decide and
            // not those from startup.
            ChooseInterstitialNetwork();
        }
        for (AdsNetworkManager* network : EnabledInSegment(AdSegment::Interstitial)) {
            // In price mode only the better-paying network is asked. If it has no ad ready, the
            // other one is not tried and the request ends in its callback.
            if (CheckPriceVQADS && network->GetNameNetWork() != showInterNetwork) {
                continue;
            }
            if (network->ShowInterstitialAds(callback, adsPosition)) {
                TakenBy(adsPosition);
                return;
            }
        }
    }
    if (callback) {
        callback();
    }
}

void IAAController::ShowRewardAds(Callback callback, Callback reward,
                                  const std::string& adsPosition) {
    OnInstanceOrEnd(std::move(callback), [&](IAAController& controller, Callback pending) {
        controller.ShowRewarded(std::move(pending), std::move(reward), adsPosition);
    });
}

void IAAController::ShowRewarded(Callback callback, Callback reward,
                                 const std::string& adsPosition) {
    InitializationConsentIfNeed();
    // Neither the ad switch nor the interval is consulted, since the player asked for this ad. An
    // accepted rewarded ad still goes through TakenBy() and so holds back interstitials while it
    // is up.
    for (AdsNetworkManager* network : EnabledInSegment(AdSegment::Rewarded)) {
        if (network->ShowRewardsAds(callback, reward, adsPosition)) {
            TakenBy(adsPosition);
            return;
        }
    }
    // No network took the request: the player is told, the close callback runs so the scene can go
    // on, and the reward is dropped without running.
    Message(kAdsNotReady);
    if (callback) {
        callback();
    }
}

// ---------------------------------------------------------------- banners

void IAAController::ShowBanner(int priority) {
    OnInstance([&](IAAController& controller) { controller.ShowBannerAd(priority); });
}

void IAAController::ShowBannerAd(int priority) {
    InitializationConsentIfNeed();
    // A show request made while banners are held back is dropped here. The wait inside the routine
    // covers only a policy that changes after this check. Hide requests have no such check and
    // wait instead.
    if (!CanShowBanner()) {
        return;
    }
    services_.scheduler.Start(ShowBannerRoutine(priority), this);
}

engine::Routine IAAController::ShowBannerRoutine(int priority) {
    // Show and hide share this flag, and the routine that started last sets it. After its wait
    // each routine looks again and gives up if the opposite request came in between, so two
    // overlapping routines cannot both apply.
    tempShowBanner = true;
    bool canShow = false;
    do {
        canShow = CanShowBanner();
        // The wait follows the question, so at least one frame passes even when banners are
        // allowed at once, and the routine acts one frame after the policy's yes.
        co_await engine::NextFrame{};
    } while (!canShow);
    if (!tempShowBanner) {
        co_return;  // a later hide request wins
    }
    if (CheckPriceVQADS) {
        // Price mode replaces the caller's rank. Ranks come from the banner slots set at
        // initialisation, so 1 asks for the second slot and 0 for the first.
        priority = VekraBannerPays() ? 1 : 0;
    }
    // The loop does not stop at the first success: every network must hear the rank, because those
    // of another rank hide their banner on the same call.
    for (AdsNetworkManager* network : EnabledInSegment(AdSegment::Banner)) {
        if (network->ShowBanner(priority)) {
            InAppAdvertisingEvent::OnBannerChangeStatus().Raise(true);
        }
    }
}

void IAAController::HideBanner() {
    OnInstance([&](IAAController& controller) { controller.HideBannerOn(); });
}

void IAAController::HideBannerOn() {
    InitializationConsentIfNeed();
    services_.scheduler.Start(HideBannerRoutine(), this);
}

engine::Routine IAAController::HideBannerRoutine() {
    tempShowBanner = false;
    bool canShow = false;
    do {
        canShow = CanShowBanner();
        co_await engine::NextFrame{};
    } while (!canShow);
    // Checked before the event is raised, so listeners are not told that banners are gone when a
    // newer show request will keep them.
    if (tempShowBanner) {
        co_return;  // a later show request wins
    }
    InAppAdvertisingEvent::OnBannerChangeStatus().Raise(false);
    for (AdsNetworkManager* network : EnabledInSegment(AdSegment::Banner)) {
        network->HideBanner();
    }
}

void IAAController::ShowBannerCollap() {
    OnInstance([&](IAAController& controller) { controller.ShowCollapsibleBanner(); });
}

void IAAController::ShowCollapsibleBanner() {
    if (!CanShowBanner() || IsRussian()) {
        return;
    }
    // Asking does not use up the interval. The next collapsible banner is held back only once
    // DelayShowBannerCollap() moves the deadline.
    if (CollapsibleBannerDue()) {
        for (AdsNetworkManager* network : EnabledInSegment(AdSegment::Banner)) {
            if (network->ShowBannerCollap()) {
                InAppAdvertisingEvent::OnBannerChangeStatus().Raise(true);
            }
        }
    } else {
        ShowBannerAd(0);
    }
}

bool IAAController::CheckShowBannerCollap() {
    return OnInstance(false,
                      [](IAAController& controller) { return controller.CollapsibleBannerDue(); });
}

bool IAAController::CollapsibleBannerDue() const {
    return Now() >= nextTimeShowBannerCollap &&
           (baseConfig == nullptr || baseConfig->CanShowBannerCollap());
}

void IAAController::DelayShowBannerCollap() {
    // Without a configuration the interval is 0, so the next collapsible banner is due at once.
    nextTimeShowBannerCollap = Now() + (baseConfig ? baseConfig->BannerCollapIntervalTime() : 0);
}

void IAAController::DelayShowAdInterstitial() {
    OnInstance([](IAAController& controller) { controller.DelayNextInterstitial(); });
}

void IAAController::DelayNextInterstitial() {
    nextTimeShowAds = Now() + (baseConfig ? baseConfig->InterstitialAdsIntervalTime() : 0);
}

// ---------------------------------------------------------------- opening and hiding

void IAAController::ShowLoadingShield() {
    OnInstance([&](IAAController& controller) { controller.loadingAdsShield.Show(); });
}

void IAAController::HideLoadingShield() {
    OnInstance([&](IAAController& controller) { controller.loadingAdsShield.Hide(); });
}

void IAAController::OpenAds(Action show) {
    // The shield goes up now and the ad follows through the dispatcher, so it already covers the
    // screen during delayShow. HideAds() later reads the shield's state to tell this path from
    // OpenAdsNoShield().
    loadingAdsShield.Show();
    if (delayShow > 0) {
        MainThreadDispatcher::RunOnMainThread(std::move(show), delayShow, "OpenAds");
    } else {
        MainThreadDispatcher::RunOnMainThread(std::move(show), "OpenAds");
    }
}

void IAAController::OpenAdsNoShield(Action show) {
    MainThreadDispatcher::RunOnMainThread(std::move(show), "OpenAdsNoShield");
}

void IAAController::HideAds(Action action) {
    // With the shield up, the caller's action runs first and the shield drops after it, so
    // whatever the action changes on screen happens under cover. The interval then starts when the
    // shield goes down, after delayHide, not when the ad closed.
    if (loadingAdsShield.IsShown()) {
        // Only the controller's half is guarded. The caller's action still runs if the controller
        // is destroyed during the delay, so a pending callback is not lost.
        Action both = [action = std::move(action), self = Guarded([this] { HideAdsAction(); })] {
            if (action) {
                action();
            }
            self();
        };
        if (delayHide > 0) {
            MainThreadDispatcher::RunOnMainThread(std::move(both), delayHide, "HideAds");
        } else {
            MainThreadDispatcher::RunOnMainThread(std::move(both), "HideAds");
        }
        return;
    }
    // With no shield there is nothing to wait for: the interval starts immediately and the action
    // is posted without a delay.
    DelayNextInterstitial();
    MainThreadDispatcher::RunOnMainThread(std::move(action), "HideAds");
}

void IAAController::HideAdsAction() {
    // Replaces the unreachable deadline set by TakenBy(). With Now() at 100 and an interval of 30,
    // the next interval-bound ad may show from 130.
    nextTimeShowAds = Now() + (baseConfig ? baseConfig->InterstitialAdsIntervalTime() : 0);
    loadingAdsShield.Hide();
}

void IAAController::IgnoreAdReturn() {
    ignoreAdsReturn = true;
}

void IAAController::IgnoreAdReturn2() {
    OnInstance([](IAAController& controller) { controller.IgnoreAdReturn(); });
}

float IAAController::GetTimeRequestInternet() {
    return baseConfig ? baseConfig->GetTimeRequestInternet() : 15.0f;
}

std::string IAAController::AdFormatText(AdFormat format) const {
    switch (format) {
        case AdFormat::Open_Ad:
            return adFormatAppOpen;
        case AdFormat::Interstitial:
            return adFormatInterstitial;
        case AdFormat::Rewarded_Video:
            return adFormatReward;
        case AdFormat::Banner:
            return adFormatBanner;
        case AdFormat::Native:
            return adFormatNative;
    }
    return {};
}

std::optional<std::string> IAAController::GetAdFormatString(AdFormat format) {
    return OnInstance(std::optional<std::string>(),
                      [format](IAAController& controller) -> std::optional<std::string> {
                          switch (format) {
                              case AdFormat::Open_Ad:
                              case AdFormat::Interstitial:
                              case AdFormat::Rewarded_Video:
                              case AdFormat::Banner:
                              case AdFormat::Native:
                                  return controller.AdFormatText(format);
                          }
                          // Reached only when the value is none of the declared formats, for
                          // example one cast from a number. The caller gets no value, which
                          // differs from a format whose text is empty.
                          return std::nullopt;
                      });
}

// ---------------------------------------------------------------- app focus, toast, debug table

void IAAController::OnApplicationPause(bool paused) {
    // Only the return to the game matters. The app-open request is posted with a short delay and
    // is guarded, since the controller may be gone when it fires.
    if (paused) {
        return;
    }
    MainThreadDispatcher::SingletonExecuteOnMainThread(Guarded([this] { ShowAdsComeback(); }),
                                                       kComebackDelay, "ShowAdsComeback");
}

void IAAController::ShowAdsComeback() {
    // The flag covers a single return and is used up here, before the check for an ad on screen,
    // so it is spent even if an ad would have stopped the request anyway.
    if (ignoreAdsReturn) {
        ignoreAdsReturn = false;
        return;
    }
    if (IsAnAdShowing()) {
        return;
    }
    // No scene is waiting for this ad, hence the null callback. The interval applies, so returning
    // soon after another full-screen ad shows nothing.
    ShowAppOpen(nullptr, kReturnGame, false);
}

void IAAController::Message(const std::string& text) {
    if (toast != nullptr) {
        toast->Show(text);
    }
}

void IAAController::AddGUI() {
    if (debugTableAttached) {
        return;
    }
    // Set before the hook runs, so a hook that leads back here cannot attach the table twice.
    // RemoveGUI() clears it before its own hook for the same reason.
    debugTableAttached = true;
    if (attachDebugTable) {
        attachDebugTable(*this);
    }
}

void IAAController::RemoveGUI() {
    if (!debugTableAttached) {
        return;
    }
    debugTableAttached = false;
    if (removeDebugTable) {
        removeDebugTable(*this);
    }
}

}  // namespace boltwise
