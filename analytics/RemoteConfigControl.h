// Brings up Firebase at start, reads the remote tuning values, keeps the last fetched ones in
// the local store so they apply offline and at the next start, and tells the tracker that
// Firebase is ready.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/firebase/FirebaseApp.h"
#include "platform/firebase/FirebaseRemoteConfig.h"

namespace engine {
class KeyValueStore;
class Scheduler;
}  // namespace engine

namespace boltwise {

class RemoteConfigControl {
public:
    struct Services {
        platform::FirebaseApp& firebase;
        platform::FirebaseRemoteConfig& remoteConfig;
        engine::KeyValueStore& store;
        /// Continuations of Firebase's work are posted here; SwapADS is delayed through it.
        engine::Scheduler& scheduler;
        /// Hands the default ad configuration that ships with the app to the ad layer, which
        /// builds its networks from it.
        std::function<void()> handDefaultAdConfiguration;
    };

    /// The first one created becomes `instance`.
    static RemoteConfigControl* instance;
    /// AdMob bidding ad unit ids, consulted by the MAX revenue reporting; filled from
    /// "id_Admob_Bidding" whenever that value is loaded or fetched.
    static std::vector<std::string> IdsAdmobBidding;

    /// `idAdmobBidding` and `remoteAds` are the build's configured initial texts.
    RemoteConfigControl(Services services, std::string idAdmobBidding, std::string remoteAds);
    ~RemoteConfigControl();
    RemoteConfigControl(const RemoteConfigControl&) = delete;
    RemoteConfigControl& operator=(const RemoteConfigControl&) = delete;

    /// The component's start: asks Firebase to check its dependencies.
    void Start();

    void LoadData();
    void SaveData();
    void InitializeFirebase();
    void FetchDataAsync();
    /// `fetchTaskCompleted`: the fetch task ran to its end (its result is the last fetch status).
    void FetchComplete(bool fetchTaskCompleted);
    void RefrectProperties();
    void SwapADS();

    /// The start-up screen's wait before the app-open ad; a negative value counts as 5.
    int StartAppWaitSeconds() const;

    int fullads_enable = 1;
    int banner_enable = 1;
    int startapp_enable = 1;
    int ads_interval = 60;
    int count_ads_enable = 5;
    float taichi_threshold = 0.01f;
    int time_load_startapp = 5;
    int time_show_button_reward_ingame = 15;
    int time_hide_button_reward_ingame = 10;
    int level_design = 1;
    std::string id_Admob_Bidding;
    int check_network = 0;
    int level_start_ads = 2;
    int show_immersive_ads = 0;
    std::string remote_ads;

    /// The collapsible banner's interval in seconds; not a remote value.
    int banner_collap_interval = 30;

    bool isFirebaseInitialized = false;
    bool isDataFetched = false;
    bool loadingDone = false;
    platform::DependencyStatus dependencyStatus = platform::DependencyStatus::UnavailableOther;
    /// Called after every fetch attempt, successful or not.
    std::function<void()> OnFetchDone;

    /// A whole-number remote value: its key, its field, and what a device that never fetched
    /// uses.
    struct IntKey {
        const char* name;
        int RemoteConfigControl::*field;
        int localDefault;
    };
    /// Every whole-number remote value, in the order they are read and cached.
    static const std::vector<IntKey>& IntKeys();

private:
    void OnDependencies(platform::DependencyStatus status);
    void FillIdsAdmobBidding();

    Services services_;
    /// Continuations hold a weak reference to this, so one arriving after the component is
    /// gone does nothing.
    std::shared_ptr<RemoteConfigControl*> self_;
};

}  // namespace boltwise
