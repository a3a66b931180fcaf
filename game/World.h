// The composition root: the one object that builds the game's world from a bundle of SDKs and
// owns it, and the only code that sets the process-wide instances and the tracker. They are
// set in the start-up order as the world is made and all cleared when it goes, so a test or a
// tool that ends leaves a fresh process behind.
#pragma once

#include <cassert>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "InAppAdvertising/AdsToast.h"
#include "InAppAdvertising/BaseInAppAdvertisingConfig.h"
#include "InAppAdvertising/BaseOverriderNetwork.h"
#include "InAppAdvertising/IAAController.h"
#include "InAppAdvertising/MainThreadDispatcher.h"
#include "InAppAdvertising/networks/AppLovinMAX/AmazonAdsForMax.h"
#include "PerformanceTracker/TrackerManager.h"
#include "analytics/AdRevenueReporter.h"
#include "analytics/AdjustNameEvent.h"
#include "analytics/ConversionAPIManager.h"
#include "analytics/FacebookEventManager.h"
#include "analytics/RemoteConfigControl.h"
#include "data/DataAssets.h"
#include "data/Database.h"
#include "data/PlayerDataFolder.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/Expected.h"
#include "engine/KeyValueStore.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scheduler.h"
#include "game/Sdks.h"
#include "game_ads/InAppAdvertisingConfig.h"

namespace boltwise {

class World;

/// The resource the shipped ad network document is read from.
inline constexpr const char* kAdsDocumentPath = "ads/AdsNetworkDefault";

/// An object of the world that is also a process-wide instance: the world points the slot at
/// it as soon as it is built and clears it just before the object goes, also when building
/// the world fails half way. The object itself writes no global.
template <typename T>
class Installed {
public:
    explicit Installed(T*& slot) : slot_(slot) {}
    ~Installed() { Reset(); }
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;

    template <typename... Args>
    void Build(Args&&... args) {
        assert(object_ == nullptr && slot_ == nullptr && "the instance is set already");
        object_ = std::make_unique<T>(std::forward<Args>(args)...);
        slot_ = object_.get();
    }
    void Reset() {
        if (object_ != nullptr) {
            assert(slot_ == object_.get() && "someone else replaced the world's instance");
            slot_ = nullptr;
            object_.reset();
        }
    }
    T* get() const { return object_.get(); }
    T* operator->() const { return object_.get(); }
    T& operator*() const { return *object_; }

private:
    T*& slot_;
    std::unique_ptr<T> object_;
};

struct WorldOptions {
    enum class ClockKind { Manual, System };

    /// A manual clock starts at `startUtc` and moves only when told; the system clock is real.
    ClockKind clock = ClockKind::Manual;
    engine::UtcSeconds startUtc{};
    std::uint64_t seed = 1;
    /// The player's data folder: its store, its device id, and its game lock for as long as
    /// the world lives. Without one the store is in memory and the device has no id.
    std::optional<PlayerDataFolder> dataFolder;
    /// The themes and adventure masks the record's operations read.
    DataAssets assets;
    /// The Adjust token of a milestone; unset, the build's configured tokens.
    std::function<std::string(std::string_view milestone)> adjustToken;
    /// Amazon's bidding identifiers and the MAX SDK key the MAX network is made with.
    AmazonAdsIds amazonIds;
    std::string maxSdkKey;
    /// The Vekra network's name on the Android side.
    std::string vekraName = "VQAD";
    /// The ad controller's policy, made from the world built so far (everything but the ad
    /// controller and its toast); unset, the game's own, which reads the record and the remote
    /// values and reports revenue. Tests of the ad library answer the policy's questions
    /// themselves.
    std::function<std::unique_ptr<BaseInAppAdvertisingConfig>(World& world)> adsPolicy;
    /// The shipped ad network document. With one, the remote values hand it to the ad
    /// controller once Firebase has been ready a while, and the controller builds and starts
    /// its networks from it; without, no network is ever built.
    std::string adsDocument;
    /// What the scenes ask for ads; unset, the world's ad controller. Not owned: a test that
    /// watches the scene's requests passes a recorder it keeps alive longer than the world.
    AdsPort* scenesAds = nullptr;
};

class World {
public:
    using SdksBuilder = std::function<std::unique_ptr<Sdks>(const engine::Clock& clock)>;

    /// An error, having touched nothing, when the data folder is locked by the game or cannot
    /// be opened. Only one world may be alive at a time.
    static engine::Expected<std::unique_ptr<World>> Create(WorldOptions options,
                                                           const SdksBuilder& sdks);
    /// The fakes' world, in memory: it cannot fail.
    static std::unique_ptr<World> WithFakes(WorldOptions options = {},
                                            platform::BuildConfig config = {});
    /// The game as far as a data folder can tell, for the developer tools: the folder's store
    /// and lock, the shipped themes and masks, the desktop SDKs writing into the folder, and a
    /// manual clock at `now`. Firebase never becomes ready, so its events are dropped; the
    /// milestone flags are kept and their Adjust events reach the analytics log.
    static engine::Expected<std::unique_ptr<World>> OnDataFolder(const PlayerDataFolder& folder,
                                                                 const engine::Resources& resources,
                                                                 engine::UtcSeconds now,
                                                                 std::uint64_t seed);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    engine::Clock& Clock() { return *clock_; }
    /// The manual clock. These typed views end the process with a message, in every build, when
    /// the world was made with another kind: a caller's wiring fault, not a state to recover.
    engine::ManualClock& ManualClock();
    engine::Scheduler& Scheduler() { return scheduler_; }
    MainThreadDispatcher& Dispatcher() { return dispatcher_; }
    engine::KeyValueStore& Store() { return *store_; }
    engine::Device& Device() { return device_; }
    engine::Random& Random() { return random_; }
    Sdks& AllSdks() { return *sdks_; }
    /// The fakes the world was built on.
    FakeSdks& Fakes();
    AdjustNameEvent& AdjustNames() { return *adjustNames_; }
    FacebookEventManager& Facebook() { return *facebook_; }
    ConversionAPIManager& Conversion() { return *conversion_; }
    const Tracker& GetTracker() const { return *tracker_; }
    boltwise::Database& Database() { return *database_; }
    RemoteConfigControl& Remote() { return *remote_; }
    AdRevenueReporter& Reporter() { return *reporter_; }
    /// The policy as the game's own type.
    InAppAdvertisingConfig& AdsConfig();
    /// The policy the controller was given, of the type `WorldOptions::adsPolicy` made.
    template <typename Policy>
    Policy& AdsPolicy() {
        auto* policy = dynamic_cast<Policy*>(adsPolicy_.get());
        if (policy == nullptr) {
            Misused("the world's ad policy is of another type");
        }
        return *policy;
    }
    AmazonAdsForMax& AmazonForMax() { return *amazonForMax_; }
    AdsToast& Toast() { return *toast_; }
    IAAController& Controller() { return *controller_; }
    /// The ads port the scenes are handed: the controller unless the options named another.
    AdsPort& ScenesAds() { return scenesAds_ != nullptr ? *scenesAds_ : *controller_; }

private:
    /// Says what was asked of the world wrongly and aborts.
    [[noreturn]] static void Misused(const char* what);
    World(WorldOptions& options, const SdksBuilder& sdks,
          std::unique_ptr<engine::KeyValueStore> store, std::optional<DataFolderLock> lock);
    static std::unique_ptr<engine::Clock> MakeClock(const WorldOptions& options);
    /// The dispatcher and the remote values still set their instances themselves.
    void AssertInstancesAreOurs() const;
    void BuildAdsPolicy(const WorldOptions& options);
    void BuildNetworkFactories(const WorldOptions& options);
    /// The remote values' hand-over of the shipped network document.
    void HandDefaultAdConfiguration();

    // Declared in the start-up order; they go in the reverse one, the lock last.
    std::optional<DataFolderLock> lock_;
    std::unique_ptr<engine::Clock> clock_;
    engine::Scheduler scheduler_;
    MainThreadDispatcher dispatcher_;
    std::unique_ptr<Sdks> sdks_;
    std::unique_ptr<engine::KeyValueStore> store_;
    engine::Device device_;
    engine::Random random_;
    Installed<AdjustNameEvent> adjustNames_{AdjustNameEvent::instance};
    Installed<FacebookEventManager> facebook_{FacebookEventManager::instance};
    std::unique_ptr<ConversionAPIManager> conversion_;
    std::unique_ptr<Tracker> tracker_;
    std::unique_ptr<RemoteConfigControl> remote_;
    std::unique_ptr<boltwise::Database> database_;
    std::unique_ptr<AdRevenueReporter> reporter_;
    std::unique_ptr<BaseInAppAdvertisingConfig> adsPolicy_;
    /// The policy as the game's own type, when it is of it; the world disables it as it goes.
    InAppAdvertisingConfig* adsConfig_ = nullptr;
    Installed<AmazonAdsForMax> amazonForMax_{AmazonAdsForMax::instance};
    std::unique_ptr<AdsToast> toast_;
    Installed<IAAController> controller_{IAAController::instance};
    /// Builds the networks of the shipped document into the controller.
    std::unique_ptr<BaseOverriderNetwork> overrider_;
    AdsPort* scenesAds_ = nullptr;
};

}  // namespace boltwise
