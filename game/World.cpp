// Building the world in the start-up order and taking it down in the reverse one.
#include "game/World.h"

#include <atomic>
#include <cassert>
#include <cstdio>
#include <cstdlib>

#include "InAppAdvertising/InAppAdvertisingEvent.h"
#include "InAppAdvertising/networks/AdMob/AdMobNetworkManager.h"
#include "InAppAdvertising/networks/AppLovinMAX/MaxNetworkManager.h"
#include "InAppAdvertising/networks/Vekra/VekraNetworkManager.h"

namespace boltwise {
namespace {

/// The instances are process-wide: a second world would find the first one's in place.
std::atomic<bool> worldAlive{false};

}  // namespace

// Builds the store first, then the world on it. With a data folder the lock is taken before the
// store is opened, so a folder that cannot be locked is left unopened; without one the store lives
// in memory and no lock is held.
engine::Expected<std::unique_ptr<World>> World::Create(WorldOptions options,
                                                       const SdksBuilder& sdks) {
    std::optional<DataFolderLock> lock;
    std::unique_ptr<engine::KeyValueStore> store;
    PlayerDataFolder::GameStore opened;
    if (options.dataFolder) {
        auto locked = DataFolderLock::ForGame(*options.dataFolder);
        if (!locked) {
            return engine::Error{locked.error()};
        }
        opened = options.dataFolder->OpenStoreForGame();
        lock.emplace(std::move(locked).value());
        store = std::move(opened.store);
        // What the mask editor saved joins the adventure from the next start on.
        options.assets.AddSavedAdventureMasks(
            DataAssets::DeveloperFolder(options.dataFolder->Dir()));
    } else {
        store = engine::SqliteKeyValueStore::OpenInMemory();
    }
    // The constructor takes options by reference and moves the assets out of it, so the saved
    // masks have to be added before this line and the assets must not be read after it.
    std::unique_ptr<World> world(new World(options, sdks, std::move(store), std::move(lock)));
    if (options.dataFolder) {
        std::error_code ec;
        // The error-code overload does not report failure by throwing; if the path cannot be made
        // absolute, the folder is reported as it was given.
        const std::filesystem::path shown =
            std::filesystem::absolute(options.dataFolder->Dir(), ec);
        world->Database().OnStoreOpened(ec ? options.dataFolder->Dir().string() : shown.string(),
                                        opened.problem, opened.keptAs.string(), opened.carriedOver,
                                        opened.writable);
        // Drawn before the record's first draw, so a seed gives the same id and the same
        // record every time.
        auto id = options.dataFolder->DeviceIdentifier(world->random_);
        // Returning here destroys the finished world, whose destructor also clears the one-world
        // flag, so a later Create can succeed.
        if (!id) {
            return engine::Error{id.error()};
        }
        world->device_.SetUniqueIdentifier(id.value());
    }
    return world;
}

// Both error returns in Create depend on a data folder, so without one the result holds a world
// and value() can be taken unchecked. The builder moves config out, which works because the
// constructor calls it exactly once, before this function returns.
std::unique_ptr<World> World::WithFakes(WorldOptions options, platform::BuildConfig config) {
    assert(!options.dataFolder && "a fakes' world keeps its store in memory");
    auto world = Create(std::move(options), [&config](const engine::Clock& clock) {
        return std::unique_ptr<Sdks>(Sdks::Fakes(clock, std::move(config)));
    });
    return std::move(world).value();
}

engine::Expected<std::unique_ptr<World>> World::OnDataFolder(const PlayerDataFolder& folder,
                                                             const engine::Resources& resources,
                                                             engine::UtcSeconds now,
                                                             std::uint64_t seed) {
    auto assets = DataAssets::Load(resources);
    if (!assets) {
        return engine::Error{assets.error()};
    }
    WorldOptions options;
    options.startUtc = now;
    options.seed = seed;
    options.dataFolder = folder;
    options.assets = std::move(assets).value();
    // A document that cannot be loaded is not an error: the options keep their default text, and
    // an empty text means no hand-over callback is given to the remote values.
    if (auto document = resources.LoadText(kAdsDocumentPath)) {
        options.adsDocument = std::move(document).value();
    }
    return Create(std::move(options), [&](const engine::Clock& clock) {
        return std::unique_ptr<Sdks>(Sdks::Desktop(clock, folder.Dir(), resources.Root()));
    });
}

// The start time matters only to the manual clock; the system clock ignores it.
std::unique_ptr<engine::Clock> World::MakeClock(const WorldOptions& options) {
    if (options.clock == WorldOptions::ClockKind::System) {
        return std::make_unique<engine::SystemClock>();
    }
    return std::make_unique<engine::ManualClock>(options.startUtc);
}

World::World(WorldOptions& options, const SdksBuilder& sdks,
             std::unique_ptr<engine::KeyValueStore> store, std::optional<DataFolderLock> lock)
    : lock_(std::move(lock)),
      clock_(MakeClock(options)),
      scheduler_(*clock_),
      dispatcher_(scheduler_),
      sdks_(sdks(*clock_)),
      store_(std::move(store)),
      random_(options.seed),
      scenesAds_(options.scenesAds) {
    // The exchange stands outside the assert so that the flag is still set when asserts are
    // compiled out.
    [[maybe_unused]] const bool another = worldAlive.exchange(true);
    assert(!another && "two worlds alive at once");
    const SdkInterfaces& sdk = sdks_->Interfaces();
    const platform::BuildConfig& config = sdks_->Config();
    // The dispatcher is made before the SDKs, so it learns where its non-fatals go only now.
    dispatcher_.SetNonFatalReporter([crashlytics = sdk.crashlytics](const std::string& message) {
        crashlytics->RecordNonFatal(message);
    });

    adjustNames_.Build(config);
    facebook_.Build(*sdk.facebook, scheduler_);
    conversion_ = std::make_unique<ConversionAPIManager>(*sdk.http, *clock_, scheduler_, config);
    // A token lookup given in the options wins over the build's names. The fallback keeps a raw
    // pointer to adjustNames_, so the tracker has to be destroyed before the names are.
    auto adjustToken = options.adjustToken;
    if (!adjustToken) {
        adjustToken = [names = adjustNames_.get()](std::string_view milestone) {
            return names->Token(milestone);
        };
    }
    tracker_ = std::make_unique<Tracker>(
        TrackerServices{sdk.analytics, sdk.adjust, store_.get(), &device_, std::move(adjustToken)});
    // The callback uses controller_ and overrider_, which are built further down, so it may run
    // only once both exist.
    std::function<void()> handDocument;
    if (!options.adsDocument.empty()) {
        handDocument = [this] { HandDefaultAdConfiguration(); };
    }
    remote_ = std::make_unique<RemoteConfigControl>(
        RemoteConfigControl::Services{*sdk.firebaseApp, *sdk.remoteConfig, *store_, scheduler_,
                                      std::move(handDocument)},
        config.id_Admob_Bidding, config.remote_ads);
    database_ = std::make_unique<boltwise::Database>(*tracker_, *store_, *clock_, device_, random_,
                                                     std::move(options.assets));
    reporter_ = std::make_unique<AdRevenueReporter>(*sdk.analytics, *sdk.adjust, *store_,
                                                    config.admob_native_ad_unit_id, remote_.get());
    // The default policy takes the database, remote values, reporter and tracker, so it comes
    // after all four, and before the controller, which is given its pointer.
    BuildAdsPolicy(options);
    amazonForMax_.Build(*sdk.amazon, *sdk.max, options.amazonIds);
    toast_ = std::make_unique<AdsToast>(*clock_);
    controller_.Build(IAAController::Services{scheduler_, *store_, device_}, adsPolicy_.get());
    controller_->toast = toast_.get();
    controller_->textAssetADSDefault = options.adsDocument;
    BuildNetworkFactories(options);
    overrider_ = std::make_unique<BaseOverriderNetwork>(controller_.get());
    // The game's policy turns ad results into the record's counters, analytics and revenue
    // for the whole run, from before the first network exists.
    if (adsConfig_ != nullptr) {
        adsConfig_->OnEnable();
    }
    AssertInstancesAreOurs();
}

void World::BuildAdsPolicy(const WorldOptions& options) {
    if (options.adsPolicy) {
        adsPolicy_ = options.adsPolicy(*this);
        assert(adsPolicy_ != nullptr && "an ad policy factory made no policy");
    } else {
        adsPolicy_ = std::make_unique<InAppAdvertisingConfig>(database_.get(), remote_.get(),
                                                              reporter_.get(), tracker_.get());
    }
    // A non-owning view of the policy, null when a factory supplied another type; users of
    // adsConfig_ have to check for that.
    adsConfig_ = dynamic_cast<InAppAdvertisingConfig*>(adsPolicy_.get());
}

InAppAdvertisingConfig& World::AdsConfig() {
    if (adsConfig_ == nullptr) {
        Misused("the world's ad policy is of another type");
    }
    return *adsConfig_;
}

// These only store recipes; a network manager is made when the controller calls one. The interface
// struct is captured by copy, so the lambdas don't refer to this function's local.
void World::BuildNetworkFactories(const WorldOptions& options) {
    const SdkInterfaces sdk = sdks_->Interfaces();
    controller_->objADMOB = [sdk] { return std::make_unique<AdMobNetworkManager>(*sdk.mobileAds); };
    controller_->objADMAX = [sdk, amazon = amazonForMax_.get(), key = options.maxSdkKey] {
        return std::make_unique<MaxNetworkManager>(*sdk.max, amazon, key);
    };
    controller_->objVQADS = [sdk, name = options.vekraName] {
        return std::make_unique<VekraNetworkManager>(*sdk.javaBridge, name);
    };
}

// Does nothing when the controller does not take a network document or has no default
// configuration to give; otherwise the overrider creates the networks from it.
void World::HandDefaultAdConfiguration() {
    if (!controller_->TakesNetworkDocument()) {
        return;
    }
    auto document = controller_->GetDefaultADSConfig();
    if (document) {
        overrider_->CreateNetWork(document.value());
    }
}

// Checks that the process-wide pointers lead to this world's objects; with asserts compiled out it
// does nothing.
void World::AssertInstancesAreOurs() const {
    assert(MainThreadDispatcher::Instance() == &dispatcher_);
    assert(RemoteConfigControl::instance == remote_.get());
}

// Takes users down before what they use. The policy is disabled while its services still exist,
// the overrider goes before the controller it points to, the controller before the toast and
// policy, and the database before the tracker.
World::~World() {
    if (adsConfig_ != nullptr) {
        adsConfig_->OnDisable();
    }
    // The ad events are process-wide lists: what the networks and the world's users added
    // goes with the world.
    InAppAdvertisingEvent::ClearAll();
    IAAController::ResetProcessState();
    overrider_.reset();
    controller_.Reset();
    toast_.reset();
    amazonForMax_.Reset();
    adsConfig_ = nullptr;
    adsPolicy_.reset();
    reporter_.reset();
    database_.reset();
    remote_.reset();
    tracker_.reset();
    conversion_.reset();
    facebook_.Reset();
    adjustNames_.Reset();
    // The SDKs go before the dispatcher.
    dispatcher_.SetNonFatalReporter({});
    worldAlive.store(false);
}

// Ends the process in release builds too, where an assert would vanish. The message is flushed
// first because abort need not flush open streams.
void World::Misused(const char* what) {
    std::fprintf(stderr, "boltwise: %s\n", what);
    std::fflush(stderr);
    std::abort();
}

// The pointer form of the cast yields null on a mismatch, so a world made with the system clock
// stops with a message instead of throwing.
engine::ManualClock& World::ManualClock() {
    auto* manual = dynamic_cast<engine::ManualClock*>(clock_.get());
    if (manual == nullptr) {
        Misused("the world runs on the system clock");
    }
    return *manual;
}

// Depends on what the builder returned, so a world whose builder made any type other than FakeSdks
// aborts here.
FakeSdks& World::Fakes() {
    auto* fakes = dynamic_cast<FakeSdks*>(sdks_.get());
    if (fakes == nullptr) {
        Misused("the world runs on the desktop SDKs");
    }
    return *fakes;
}

}  // namespace boltwise
