// The remote configuration flow: dependencies, cached values, defaults, fetch, apply, save.
#include "analytics/RemoteConfigControl.h"

#include <climits>
#include <cmath>

#include "PerformanceTracker/TrackerManager.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"

namespace boltwise {
namespace {

// These strings name both the entry in the local store and the remote parameter, so renaming one
// loses the saved value and asks the server for another key.
constexpr char kTaichiThreshold[] = "taichi_threshold";
constexpr char kIdAdmobBidding[] = "id_Admob_Bidding";
constexpr char kRemoteAds[] = "remote_ads";
constexpr double kSwapAdsDelaySeconds = 2.0;

/// Remote numbers are doubles; integer settings take the whole part, within int's range.
int TruncateToInt(double value) {
    // Has to come first: comparisons with NaN are false, so it would pass both range checks and
    // reach the cast, which is undefined for it.
    if (std::isnan(value)) {
        return 0;
    }
    // Casting a double beyond int's range is undefined, so 3e9 becomes INT_MAX here. Values in
    // range lose their fraction towards zero: 45.9 gives 45 and -2.7 gives -2.
    if (value >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    if (value <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

}  // namespace

RemoteConfigControl* RemoteConfigControl::instance = nullptr;
// Shared by the whole program and read by AdRevenueReporter; only the object that is `instance`
// changes it.
std::vector<std::string> RemoteConfigControl::IdsAdmobBidding;

// Each row holds the key, the member and the value used when the store has no entry. Loading,
// saving, setting defaults and applying remote values all loop over this table, so a new integer
// setting needs only its member and a row here.
const std::vector<RemoteConfigControl::IntKey>& RemoteConfigControl::IntKeys() {
    static const std::vector<IntKey> keys{
        {"fullads_enable", &RemoteConfigControl::fullads_enable, 1},
        {"banner_enable", &RemoteConfigControl::banner_enable, 1},
        {"startapp_enable", &RemoteConfigControl::startapp_enable, 1},
        {"ads_interval", &RemoteConfigControl::ads_interval, 45},
        {"count_ads_enable", &RemoteConfigControl::count_ads_enable, 5},
        {"time_load_startapp", &RemoteConfigControl::time_load_startapp, 5},
        {"time_show_button_reward_ingame", &RemoteConfigControl::time_show_button_reward_ingame,
         15},
        {"time_hide_button_reward_ingame", &RemoteConfigControl::time_hide_button_reward_ingame,
         10},
        {"level_design", &RemoteConfigControl::level_design, 1},
        {"check_network", &RemoteConfigControl::check_network, 1},
        {"level_start_ads", &RemoteConfigControl::level_start_ads, 4},
        {"show_immersive_ads", &RemoteConfigControl::show_immersive_ads, 0},
    };
    return keys;
}

RemoteConfigControl::RemoteConfigControl(Services services, std::string idAdmobBidding,
                                         std::string remoteAds)
    : id_Admob_Bidding(std::move(idAdmobBidding)),
      remote_ads(std::move(remoteAds)),
      services_(std::move(services)),
      self_(std::make_shared<RemoteConfigControl*>(this)) {
    // The first object claims the static state. A later one works on its own fields but leaves
    // `instance` and the list alone.
    if (instance == nullptr) {
        instance = this;
        IdsAdmobBidding.clear();
    }
}

RemoteConfigControl::~RemoteConfigControl() {
    *self_ = nullptr;
    // The delayed SwapADS task captures a raw `this` and does not look at the cell cleared above,
    // so it has to be cancelled here.
    services_.scheduler.StopAll(this);
    if (instance == this) {
        instance = nullptr;
        IdsAdmobBidding.clear();
    }
}

// Starts the chain: dependency check, OnDependencies, InitializeFirebase, FetchDataAsync,
// FetchComplete. Each asynchronous step returns through the scheduler and first checks through
// `self_` that the object still exists.
void RemoteConfigControl::Start() {
    std::weak_ptr<RemoteConfigControl*> weak = self_;
    auto& scheduler = services_.scheduler;
    // The check may answer on any thread; everything after it runs on the main thread.
    services_.firebase.CheckAndFixDependenciesAsync(
        [weak, &scheduler](platform::DependencyStatus status) {
            scheduler.Post([weak, status] {
                if (const auto self = weak.lock(); self && *self != nullptr) {
                    (*self)->OnDependencies(status);
                }
            });
        });
}

void RemoteConfigControl::OnDependencies(platform::DependencyStatus status) {
    dependencyStatus = status;
    // Any other status ends the flow: no saved values are loaded, nothing is fetched and
    // OnFetchDone is not called.
    if (status != platform::DependencyStatus::Available) {
        engine::Log::Error(std::string("Could not resolve all Firebase dependencies: ") +
                           platform::DependencyStatusName(status));
        return;
    }
    InitializeFirebase();
    // Sent after InitializeFirebase, so the saved values are loaded and the remote defaults set by
    // the time the tracker hears of it.
    TrackerManager::NotifyFirebaseReadyEvent();
}

// Brings back the values of the last successful fetch, or the local defaults. The bidding string
// falls back to the one given at construction, and the list is filled at once so that it is usable
// before the fetch ends.
void RemoteConfigControl::LoadData() {
    auto& store = services_.store;
    for (const auto& key : IntKeys()) {
        this->*key.field = store.GetInt(key.name, key.localDefault);
    }
    taichi_threshold = static_cast<float>(store.GetFloat(kTaichiThreshold, 0.01));
    id_Admob_Bidding = store.GetString(kIdAdmobBidding, id_Admob_Bidding);
    FillIdsAdmobBidding();
}

void RemoteConfigControl::SaveData() {
    auto& store = services_.store;
    for (const auto& key : IntKeys()) {
        store.SetInt(key.name, this->*key.field);
    }
    store.SetFloat(kTaichiThreshold, taichi_threshold);
    store.SetString(kIdAdmobBidding, id_Admob_Bidding);
}

// LoadData has to run first, because the defaults are built from the fields. If `ads_interval` was
// saved as 60 and the server has no such key, RefrectProperties reads back 60 and not the table's
// 45.
void RemoteConfigControl::InitializeFirebase() {
    LoadData();
    // The defaults are the values in use, so a key the server lacks reads back unchanged.
    platform::RemoteConfigDefaults defaults;
    for (const auto& key : IntKeys()) {
        defaults[key.name] = static_cast<std::int64_t>(this->*key.field);
    }
    defaults[kTaichiThreshold] = static_cast<double>(taichi_threshold);
    defaults[kIdAdmobBidding] = id_Admob_Bidding;
    defaults[kRemoteAds] = remote_ads;
    services_.remoteConfig.SetDefaults(std::move(defaults));

    engine::Log::Info("RemoteConfig configured and ready!");
    isFirebaseInitialized = true;
    FetchDataAsync();
    // Timed from here and not tied to the fetch, so SwapADS may run before or after FetchComplete.
    services_.scheduler.RunAfter(
        kSwapAdsDelaySeconds, [this] { SwapADS(); }, this);
}

void RemoteConfigControl::FetchDataAsync() {
    engine::Log::Info("Fetching data...");
    std::weak_ptr<RemoteConfigControl*> weak = self_;
    auto& scheduler = services_.scheduler;
    // A cache age of zero asks for fresh values instead of accepting ones fetched earlier.
    services_.remoteConfig.FetchAsync(std::chrono::seconds(0), [weak, &scheduler](bool completed) {
        scheduler.Post([weak, completed] {
            if (const auto self = weak.lock(); self && *self != nullptr) {
                (*self)->FetchComplete(completed);
            }
        });
    });
}

// Remote values are applied only if the task completed and the fetch status is a success;
// otherwise the values from LoadData stay in use. OnFetchDone is called either way, so whoever
// waits for it also goes on after a failed fetch.
void RemoteConfigControl::FetchComplete(bool fetchTaskCompleted) {
    if (fetchTaskCompleted &&
        services_.remoteConfig.GetLastFetchStatus() == platform::LastFetchStatus::Success) {
        // Our Remote Config makes fetched values active within the call, so reading them
        // straight after is safe; the completion itself is not needed.
        services_.remoteConfig.ActivateAsync({});
        RefrectProperties();
    }
    if (OnFetchDone) {
        OnFetchDone();
    }
}

// Reads the active remote values, so it belongs after ActivateAsync. It overwrites the fields,
// rebuilds the bidding list and saves, which makes these values the starting point of the next
// LoadData.
void RemoteConfigControl::RefrectProperties() {
    const auto& remote = services_.remoteConfig;
    for (const auto& key : IntKeys()) {
        this->*key.field = TruncateToInt(remote.GetDouble(key.name));
    }
    taichi_threshold = static_cast<float>(remote.GetDouble(kTaichiThreshold));
    id_Admob_Bidding = remote.GetString(kIdAdmobBidding);
    FillIdsAdmobBidding();
    SaveData();
    // Both flags are set only here, after all fields are in place and before OnFetchDone runs; a
    // failed fetch leaves them untouched.
    isDataFetched = true;
    loadingDone = true;
}

void RemoteConfigControl::SwapADS() {
    if (services_.handDefaultAdConfiguration) {
        services_.handDefaultAdConfiguration();
    }
}

// Only a negative setting is replaced: -1 gives 5, while 0 is kept and means no wait.
int RemoteConfigControl::StartAppWaitSeconds() const {
    return time_load_startapp < 0 ? 5 : time_load_startapp;
}

// Splits the string at each '|' and skips empty parts: "a||b|" gives "a" and "b". The list is
// cleared first, so a second call replaces the ids, and an empty string leaves none.
void RemoteConfigControl::FillIdsAdmobBidding() {
    if (instance != this) {
        return;
    }
    IdsAdmobBidding.clear();
    // The view only walks over the string, so the setting itself stays whole for SaveData; the
    // list gets copies.
    std::string_view rest = id_Admob_Bidding;
    while (!rest.empty()) {
        const auto bar = rest.find('|');
        const std::string_view id = rest.substr(0, bar);
        if (!id.empty()) {
            IdsAdmobBidding.emplace_back(id);
        }
        // Without a further bar, `substr` has already taken the whole rest. Going on would add 1
        // to npos, which wraps to 0, so nothing would be removed and the loop would never end.
        if (bar == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(bar + 1);
    }
}

}  // namespace boltwise
