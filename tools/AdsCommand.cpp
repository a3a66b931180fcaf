// boltwise-tools ads: what a network document does. "segments" prints the controller's format
// table after the networks are built; "simulate" runs a script against the real controller and
// networks over the fake SDKs on a manual clock and prints every step as a JSON line.
#include <charconv>
#include <cmath>
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "InAppAdvertising/AdsToast.h"
#include "InAppAdvertising/BaseOverriderNetwork.h"
#include "InAppAdvertising/IAAController.h"
#include "InAppAdvertising/InAppAdvertisingEvent.h"
#include "InAppAdvertising/LabelContent.h"
#include "InAppAdvertising/MainThreadDispatcher.h"
#include "InAppAdvertising/networks/AdMob/AdMobNetworkManager.h"
#include "InAppAdvertising/networks/AppLovinMAX/AmazonAdsForMax.h"
#include "InAppAdvertising/networks/AppLovinMAX/MaxNetworkManager.h"
#include "InAppAdvertising/networks/Vekra/VekraNetworkManager.h"
#include "PerformanceTracker/TrackerManager.h"
#include "analytics/AdRevenueReporter.h"
#include "analytics/RemoteConfigControl.h"
#include "data/DataAssets.h"
#include "data/Database.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/Json.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scheduler.h"
#include "game_ads/AdmobAdsConsent.h"
#include "game_ads/InAppAdvertisingConfig.h"
#include "platform/adjust/fake/FakeAdjust.h"
#include "platform/admob/fake/FakeMobileAds.h"
#include "platform/amazon/fake/FakeAmazonPublisherServices.h"
#include "platform/applovin/fake/FakeMaxSdk.h"
#include "platform/firebase/fake/FakeFirebaseAnalytics.h"
#include "platform/firebase/fake/FakeFirebaseApp.h"
#include "platform/firebase/fake/FakeFirebaseRemoteConfig.h"
#include "platform/vekra/fake/FakeJavaBridge.h"
#include "platform/vekra/fake/FakeVekra.h"
#include "tools/Command.h"
#include "tools/Options.h"

namespace tools {
namespace {

using boltwise::AdFormat;
using boltwise::IAAController;
using engine::Json;

constexpr const char* kUsage =
    "usage: boltwise-tools ads [--config FILE] [--resources DIR] segments [--language CODE]\n"
    "       boltwise-tools ads [--config FILE] [--resources DIR] simulate SCRIPT\n"
    "The network document defaults to resources/ads/AdsNetworkDefault.json.\n"
    "Script lines (\"#\" starts a comment): level N | remote KEY VALUE | language CODE |\n"
    "  internet on|off | wait SECONDS | show-open PLACEMENT |\n"
    "  show-inter PLACEMENT [ignore-interval] | show-reward PLACEMENT | show-banner N |\n"
    "  hide-banner | show-banner-collap | background | foreground |\n"
    "  sdk NETWORK FORMAT ACTION   NETWORK: ADMOB ADMAX VQAD AMAZON; FORMAT: Open_Ad\n"
    "  Interstitial Rewarded_Video Banner Banner_Collap; ACTION: load-ok [REVENUE] |\n"
    "  load-fail MSG | close | show-fail MSG | click | reward | paid VALUE (US dollars).\n"
    "level, remote, language and internet lines before any other line set the scene before\n"
    "the networks start; the clock starts at 0 and moves only with wait.\n";

/// The longest frame of a wait; waits also stop exactly on every due time of the dispatcher.
constexpr double kFrame = 1.0 / 60.0;
/// The simulation's Amazon identifiers and MAX key: the fake SDKs accept anything.
constexpr const char* kSimulatedMaxSdkKey = "simulated-max-sdk-key";

const char* const kEventFormats[] = {"Open_Ad", "Interstitial", "Rewarded_Video", "Banner"};

double Rounded(double t) {
    return std::round(t * 1e6) / 1e6;
}

std::optional<double> ParseNumber(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> ParseInt(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

/// The controller, its policy and the three networks over the fake SDKs, on a manual clock.
class AdsWorld {
public:
    AdsWorld(std::string document, const std::filesystem::path& resources, std::ostream& out)
        : document_(std::move(document)), resourcesRoot_(resources), out_(out) {
        boltwise::TrackerManager::Install(
            {&analytics_, &adjust_, store_.get(), &device_, [](std::string_view) { return ""; }});
        remote_.LoadData();
        database_.ReadData();

        mobileAds_.SetAutoInitialize(true);
        ump_.SetCanRequestAds(true);
        ump_.SetAutoComplete(true);
        max_.SetAutoInitialize(true);

        controller_.initializationOnStart = false;
        controller_.textAssetADSDefault = document_;
        controller_.toast = &toast_;
        controller_.objADMOB = [this] {
            return std::make_unique<boltwise::AdMobNetworkManager>(mobileAds_);
        };
        controller_.objADMAX = [this] {
            return std::make_unique<boltwise::MaxNetworkManager>(max_, &amazonForMax_,
                                                                 kSimulatedMaxSdkKey);
        };
        controller_.objVQADS = [this] {
            return std::make_unique<boltwise::VekraNetworkManager>(bridge_, "VQAD");
        };
        toast_.onShown = [this](const std::string& text) { Emit("toast", {{"text", text}}); };
        config_.OnEnable();
        SubscribeEvents();
    }

    ~AdsWorld() {
        config_.OnDisable();
        boltwise::InAppAdvertisingEvent::ClearAll();
        boltwise::TrackerManager::Uninstall();
    }

    /// Builds the networks from the document once; false when the document is unusable.
    bool Start() {
        if (started_) {
            return documentOk_;
        }
        started_ = true;
        IAAController::RegisterConsent(std::make_shared<boltwise::AdmobAdsConsent>(
            boltwise::AdmobAdsConsent::Services{ump_, mobileAds_, &max_, device_}));
        auto parsed = controller_.GetDefaultADSConfig();
        documentOk_ = parsed.ok();
        if (documentOk_) {
            overrider_.CreateNetWork(parsed.value());
        }
        PollStatuses();
        return documentOk_;
    }
    bool Started() const { return started_; }

    Json Segments() const {
        Json networks = Json::array();
        for (const boltwise::AdsNetworkManager* network : controller_.networks) {
            networks.push_back({{"adPlatform", network->adPlatform},
                                {"useAppOpenAds", network->useAppOpenAds},
                                {"useInterstitialAds", network->useInterstitialAds},
                                {"useRewardsAds", network->useRewardsAds},
                                {"bannerPriority", network->bannerPriority}});
        }
        return {{"activeNetwork", controller_.activeNetwork}, {"networks", networks}};
    }

    engine::Device& Device() { return device_; }
    boltwise::Database& Database() { return database_; }
    engine::KeyValueStore& Store() { return *store_; }
    boltwise::RemoteConfigControl& Remote() { return remote_; }
    IAAController& Controller() { return controller_; }

    /// Moves the clock on by `seconds`, in frames that stop on every due time.
    void Wait(double seconds) {
        const double target = clock_.RealtimeSinceStartup() + seconds;
        int zeroFrames = 0;
        while (clock_.RealtimeSinceStartup() < target - 1e-9) {
            const double now = clock_.RealtimeSinceStartup();
            double dt = std::min(kFrame, target - now);
            if (auto due = dispatcher_.NextDueTime()) {
                dt = std::min(dt, std::max(0.0, *due - now));
            }
            if (dispatcher_.HasSingletonAction()) {
                dt = std::min(dt, std::max(0.0, dispatcher_.SingletonCountdown()));
            }
            // Something due now runs in a pass without moving time, a few passes at most, so
            // an action that keeps queueing more cannot hold the clock still.
            if (dt <= 0 && ++zeroFrames > 8) {
                dt = std::min(kFrame, target - now);
            }
            if (dt > 0) {
                zeroFrames = 0;
            }
            scheduler_.Step(clock_, dt);
            PollStatuses();
        }
    }

    /// Off for "segments", whose output is the one table.
    void SetLogging(bool logging) { logging_ = logging; }

    void Emit(const std::string& kind, Json fields) {
        if (!logging_) {
            return;
        }
        Json line = {{"t", Rounded(clock_.RealtimeSinceStartup())}, {"kind", kind}};
        for (auto& [key, value] : fields.items()) {
            line[key] = value;
        }
        out_ << line.dump() << '\n';
    }

    /// Logs every adapter whose status differs from the last look, from the debug-table rows.
    void PollStatuses() {
        for (std::size_t i = 0; i < controller_.networks.size(); ++i) {
            boltwise::AdsNetworkManager* network = controller_.networks[i];
            boltwise::LabelContent row(1);
            network->FillGUIContent(row, 0);
            for (int column = 1; column <= 4; ++column) {
                const std::string status = StatusOfCell(row.Get(0, column));
                if (status.empty()) {
                    continue;
                }
                auto& last = statuses_[{i, column}];
                if (last != status) {
                    last = status;
                    Emit("status", {{"network", network->GetNameNetWork()},
                                    {"index", i},
                                    {"format", kEventFormats[column - 1]},
                                    {"status", status}});
                }
            }
        }
    }

    // The fake SDKs, for the script's sdk lines.
    platform::FakeMobileAds& AdMob() { return mobileAds_; }
    platform::FakeMaxSdk& Max() { return max_; }
    platform::FakeAmazonPublisherServices& Amazon() { return amazon_; }
    platform::FakeVekra& Vekra() { return vekra_; }
    const boltwise::AmazonAdsIds& AmazonIds() const { return amazonForMax_.Ids(); }

private:
    /// "LOADING [3]" or "unit\nLOADING [3]" -> "LOADING".
    static std::string StatusOfCell(const std::string& cell) {
        std::string text =
            cell.substr(cell.rfind('\n') == std::string::npos ? 0 : cell.rfind('\n') + 1);
        const auto bracket = text.find(" [");
        return bracket == std::string::npos ? text : text.substr(0, bracket);
    }

    template <typename Event, typename Record>
    void LogEvent(Event& event, const char* name) {
        event.Add([this, name](const Record& record) {
            Json fields;
            to_json(fields, record);
            fields["name"] = name;
            Emit("event", fields);
        });
    }

    void SubscribeEvents() {
        using E = boltwise::InAppAdvertisingEvent;
        LogEvent<boltwise::AdEvent, boltwise::AdContent>(E::OnLoadingAds(), "onLoadingAds");
        LogEvent<boltwise::AdEvent, boltwise::AdContent>(E::OnAdsLoaded(), "onAdsLoaded");
        LogEvent<boltwise::AdErrorEvent, boltwise::AdErrorContent>(E::OnAdsFailToLoad(),
                                                                   "onAdsFailToLoad");
        LogEvent<boltwise::AdEvent, boltwise::AdContent>(E::OnAdsDisplay(), "onAdsDisplay");
        LogEvent<boltwise::AdDisplayFailEvent, boltwise::AdDisplayFailContent>(
            E::OnAdsDisplayFail(), "onAdsDisplayFail");
        LogEvent<boltwise::AdEvent, boltwise::AdContent>(E::OnAdsClick(), "onAdsClick");
        LogEvent<boltwise::AdEvent, boltwise::AdContent>(E::OnEarnReward(), "onEarnReward");
        E::OnBannerChangeStatus().Add([this](const bool& shown) {
            Emit("event", {{"name", "onBannerChangeStatus"}, {"shown", shown}});
        });
    }

    static boltwise::DataAssets LoadAssets(const std::filesystem::path& root) {
        auto assets = boltwise::DataAssets::Load(engine::Resources(root));
        return assets ? std::move(assets).value() : boltwise::DataAssets{};
    }

    std::string document_;
    std::filesystem::path resourcesRoot_;
    std::ostream& out_;
    bool started_ = false;
    bool documentOk_ = false;
    bool logging_ = true;
    std::map<std::pair<std::size_t, int>, std::string> statuses_;

    engine::ManualClock clock_;
    engine::Scheduler scheduler_{clock_};
    boltwise::MainThreadDispatcher dispatcher_{scheduler_};
    std::unique_ptr<engine::SqliteKeyValueStore> store_ =
        engine::SqliteKeyValueStore::OpenInMemory();
    engine::Device device_;
    engine::Random random_{1};
    platform::FakeFirebaseAnalytics analytics_;
    platform::FakeAdjust adjust_;
    platform::FakeFirebaseApp firebaseApp_;
    platform::FakeFirebaseRemoteConfig remoteConfig_;
    boltwise::RemoteConfigControl remote_{
        {firebaseApp_, remoteConfig_, *store_, scheduler_, {}}, "", ""};
    boltwise::Database database_{*store_, clock_, device_, random_, LoadAssets(resourcesRoot_)};
    boltwise::AdRevenueReporter reporter_{analytics_, adjust_, *store_, ""};
    boltwise::InAppAdvertisingConfig config_{&reporter_};
    boltwise::AdsToast toast_{clock_};

    platform::FakeMobileAds mobileAds_;
    platform::FakeUserMessagingPlatform ump_;
    platform::FakeMaxSdk max_;
    platform::FakeAmazonPublisherServices amazon_;
    platform::FakeJavaBridge bridge_;
    platform::FakeVekra vekra_{bridge_};
    boltwise::AmazonAdsForMax amazonForMax_{
        amazon_, max_,
        boltwise::AmazonAdsIds{"simulated-amazon-app", "simulated-amazon-banner",
                               "simulated-amazon-interstitial", "simulated-amazon-rewarded"}};

    IAAController controller_{{scheduler_, *store_, device_}, &config_};
    boltwise::BaseOverriderNetwork overrider_{&controller_};
};

/// The remote keys a script may set, with their kinds.
enum class RemoteKind { Int, Float, Text };
const std::map<std::string, RemoteKind>& RemoteKeys() {
    static const std::map<std::string, RemoteKind> keys = {
        {"fullads_enable", RemoteKind::Int},
        {"banner_enable", RemoteKind::Int},
        {"startapp_enable", RemoteKind::Int},
        {"ads_interval", RemoteKind::Int},
        {"count_ads_enable", RemoteKind::Int},
        {"taichi_threshold", RemoteKind::Float},
        {"time_load_startapp", RemoteKind::Int},
        {"time_show_button_reward_ingame", RemoteKind::Int},
        {"time_hide_button_reward_ingame", RemoteKind::Int},
        {"level_design", RemoteKind::Int},
        {"id_Admob_Bidding", RemoteKind::Text},
        {"check_network", RemoteKind::Int},
        {"level_start_ads", RemoteKind::Int},
        {"show_immersive_ads", RemoteKind::Int},
    };
    return keys;
}

/// Runs one script line; an error text for a line that cannot be run.
class ScriptRunner {
public:
    ScriptRunner(AdsWorld& world, std::ostream& err) : world_(world), err_(err) {}

    std::optional<std::string> Run(const std::vector<std::string>& words) {
        const std::string& command = words[0];
        if (command == "level") {
            return Level(words);
        }
        if (command == "remote") {
            return Remote(words);
        }
        if (command == "language") {
            if (words.size() != 2) {
                return "language takes a language code";
            }
            world_.Device().SetLanguage(words[1]);
            return std::nullopt;
        }
        if (command == "internet") {
            if (words.size() != 2 || (words[1] != "on" && words[1] != "off")) {
                return "internet takes on or off";
            }
            world_.Device().SetInternetReachable(words[1] == "on");
            return std::nullopt;
        }
        world_.Start();
        if (command == "wait") {
            const auto seconds = words.size() == 2 ? ParseNumber(words[1]) : std::nullopt;
            if (!seconds || *seconds < 0) {
                return "wait takes a number of seconds, 0 or more";
            }
            world_.Wait(*seconds);
            return std::nullopt;
        }
        if (command == "show-open" || command == "show-inter" || command == "show-reward") {
            return Show(words);
        }
        if (command == "show-banner") {
            const auto priority = words.size() == 2 ? ParseInt(words[1]) : std::nullopt;
            if (!priority) {
                return "show-banner takes a banner rank";
            }
            IAAController::ShowBanner(*priority);
        } else if (command == "hide-banner" && words.size() == 1) {
            IAAController::HideBanner();
        } else if (command == "show-banner-collap" && words.size() == 1) {
            IAAController::ShowBannerCollap();
        } else if (command == "background" && words.size() == 1) {
            world_.Controller().OnApplicationPause(true);
        } else if (command == "foreground" && words.size() == 1) {
            world_.Controller().OnApplicationPause(false);
        } else if (command == "sdk") {
            return Sdk(words);
        } else {
            return "unknown command \"" + command + "\"";
        }
        world_.PollStatuses();
        return std::nullopt;
    }

private:
    std::optional<std::string> Level(const std::vector<std::string>& words) {
        const auto level = words.size() == 2 ? ParseInt(words[1]) : std::nullopt;
        if (!level || *level < 1) {
            return "level takes a level number, 1 or more";
        }
        world_.Database().database.level = *level;
        return std::nullopt;
    }

    std::optional<std::string> Remote(const std::vector<std::string>& words) {
        if (words.size() != 3) {
            return "remote takes a key and a value";
        }
        const auto key = RemoteKeys().find(words[1]);
        if (key == RemoteKeys().end()) {
            return "\"" + words[1] + "\" is not a remote key";
        }
        // Stored as a fetch would store it, then read back as at the next start.
        if (key->second == RemoteKind::Text) {
            world_.Store().SetString(words[1], words[2]);
        } else {
            const auto value = ParseNumber(words[2]);
            if (!value) {
                return "remote " + words[1] + " takes a number";
            }
            if (key->second == RemoteKind::Int) {
                if (*value < std::numeric_limits<int>::min() ||
                    *value > std::numeric_limits<int>::max()) {
                    return "remote " + words[1] + " is out of range";
                }
                world_.Store().SetInt(words[1], static_cast<int>(std::trunc(*value)));
            } else {
                world_.Store().SetFloat(words[1], static_cast<float>(*value));
            }
        }
        world_.Remote().LoadData();
        return std::nullopt;
    }

    std::optional<std::string> Show(const std::vector<std::string>& words) {
        const std::string& command = words[0];
        const bool ignore = words.size() == 3 && words[2] == "ignore-interval";
        if (words.size() < 2 || words.size() > 3 || (words.size() == 3 && !ignore) ||
            (ignore && command != "show-inter")) {
            return command + " takes a placement" +
                   (command == "show-inter" ? " and optionally ignore-interval" : "");
        }
        const std::string placement = words[1];
        auto callback = [this, placement] { world_.Emit("callback", {{"placement", placement}}); };
        if (command == "show-open") {
            IAAController::ShowAppOpenAds(callback, placement, false);
        } else if (command == "show-inter") {
            IAAController::ShowInterstitialAds(callback, placement, ignore);
        } else {
            IAAController::ShowRewardAds(
                callback,
                [this, placement] {
                    world_.Emit("reward", {{"placement", placement}});
                },
                placement);
        }
        world_.PollStatuses();
        return std::nullopt;
    }

    std::optional<std::string> Sdk(const std::vector<std::string>& words) {
        if (words.size() < 4) {
            return "sdk takes a network, a format and an action";
        }
        const std::string& network = words[1];
        const std::string& format = words[2];
        const std::string& action = words[3];
        std::string argument;
        for (std::size_t i = 4; i < words.size(); ++i) {
            argument += (i > 4 ? " " : "") + words[i];
        }
        std::optional<bool> answered;
        std::optional<std::string> error;
        if (network == "ADMOB") {
            answered = AdMob(format, action, argument, error);
        } else if (network == "ADMAX") {
            answered = Max(format, action, argument, error);
        } else if (network == "VQAD") {
            answered = Vekra(format, action, argument, error);
        } else if (network == "AMAZON") {
            answered = Amazon(format, action, argument, error);
        } else {
            return "unknown network \"" + network + "\" (ADMOB, ADMAX, VQAD or AMAZON)";
        }
        if (error) {
            return error;
        }
        if (answered && !*answered) {
            err_ << "ads simulate: line " << line_ << ": " << network << " " << format
                 << " had nothing to answer with " << action << "\n";
        }
        world_.PollStatuses();
        return std::nullopt;
    }

    std::optional<double> Amount(const std::string& argument, std::optional<std::string>& error,
                                 double fallback = 0) {
        if (argument.empty()) {
            return fallback;
        }
        auto value = ParseNumber(argument);
        if (!value) {
            error = "\"" + argument + "\" is not a number";
        }
        return value;
    }

    std::optional<bool> AdMob(const std::string& format, const std::string& action,
                              const std::string& argument, std::optional<std::string>& error) {
        using Slot = platform::FakeAdMobSlot;
        static const std::map<std::string, Slot> slots = {
            {"Open_Ad", Slot::AppOpen},
            {"Interstitial", Slot::Interstitial},
            {"Rewarded_Video", Slot::Rewarded},
            {"Banner", Slot::Banner},
            {"Banner_Collap", Slot::CollapsibleBanner}};
        const auto slot = slots.find(format);
        if (slot == slots.end()) {
            error = "ADMOB has no format \"" + format + "\"";
            return std::nullopt;
        }
        auto& sdk = world_.AdMob();
        if (action == "load-ok") {
            return sdk.SucceedLoad(slot->second);
        }
        if (action == "load-fail") {
            return sdk.FailLoad(slot->second, argument);
        }
        if (action == "close") {
            return slot->second == Slot::CollapsibleBanner ? sdk.Collapse()
                                                           : sdk.Close(slot->second);
        }
        if (action == "show-fail") {
            return sdk.FailShow(slot->second, argument);
        }
        if (action == "click") {
            return sdk.Click(slot->second);
        }
        if (action == "reward") {
            return sdk.EarnReward();
        }
        if (action == "paid") {
            const auto value = Amount(argument, error);
            return value ? std::optional(sdk.Pay(slot->second, std::llround(*value * 1'000'000.0)))
                         : std::nullopt;
        }
        error = "unknown action \"" + action + "\"";
        return std::nullopt;
    }

    std::optional<bool> Max(const std::string& format, const std::string& action,
                            const std::string& argument, std::optional<std::string>& error) {
        using F = platform::FakeMaxFormat;
        static const std::map<std::string, F> formats = {{"Open_Ad", F::Interstitial},
                                                         {"Interstitial", F::Interstitial},
                                                         {"Rewarded_Video", F::Rewarded},
                                                         {"Banner", F::Banner}};
        const auto kind = formats.find(format);
        if (kind == formats.end()) {
            error = "ADMAX has no format \"" + format + "\"";
            return std::nullopt;
        }
        auto& sdk = world_.Max();
        if (action == "load-ok") {
            const auto revenue = Amount(argument, error);
            if (!revenue) {
                return std::nullopt;
            }
            if (kind->second == F::Banner && sdk.PendingLoads(F::Banner).empty()) {
                return sdk.RefreshBanner(true, *revenue);
            }
            return sdk.SucceedLoad(kind->second, *revenue);
        }
        if (action == "load-fail") {
            if (kind->second == F::Banner && sdk.PendingLoads(F::Banner).empty()) {
                return sdk.RefreshBanner(false, 0, argument);
            }
            return sdk.FailLoad(kind->second, argument);
        }
        if (action == "close") {
            return sdk.Hide(kind->second);
        }
        if (action == "show-fail") {
            return sdk.FailDisplay(kind->second, argument);
        }
        if (action == "click") {
            return sdk.Click(kind->second);
        }
        if (action == "reward") {
            return sdk.ReceiveReward();
        }
        if (action == "paid") {
            const auto value = Amount(argument, error);
            return value ? std::optional(sdk.Pay(kind->second, *value)) : std::nullopt;
        }
        error = "unknown action \"" + action + "\"";
        return std::nullopt;
    }

    std::optional<bool> Vekra(const std::string& format, const std::string& action,
                              const std::string& argument, std::optional<std::string>& error) {
        using F = platform::FakeVekraFormat;
        static const std::map<std::string, F> formats = {{"Interstitial", F::Interstitial},
                                                         {"Banner", F::Banner}};
        const auto kind = formats.find(format);
        if (kind == formats.end()) {
            error = "VQAD has no format \"" + format + "\"";
            return std::nullopt;
        }
        auto& sdk = world_.Vekra();
        if (action == "load-ok") {
            const auto revenue = Amount(argument, error);
            return revenue ? std::optional(sdk.SucceedLoad(kind->second, *revenue)) : std::nullopt;
        }
        if (action == "load-fail") {
            return sdk.FailLoad(kind->second, 3, argument);
        }
        if (action == "close") {
            return sdk.Hide(kind->second);
        }
        if (action == "show-fail") {
            return sdk.FailDisplay(kind->second);
        }
        if (action == "click") {
            return sdk.Click(kind->second);
        }
        if (action == "paid") {
            const auto value = Amount(argument, error);
            return value ? std::optional(sdk.Pay(kind->second, *value)) : std::nullopt;
        }
        error = "VQAD has no action \"" + action + "\"";
        return std::nullopt;
    }

    std::optional<bool> Amazon(const std::string& format, const std::string& action,
                               const std::string& argument, std::optional<std::string>& error) {
        const auto& ids = world_.AmazonIds();
        const std::map<std::string, std::string> slots = {
            {"Interstitial", ids.interstitialVideoSlotId},
            {"Rewarded_Video", ids.rewardedVideoSlotId},
            {"Banner", ids.bannerSlotId}};
        const auto slot = slots.find(format);
        if (slot == slots.end()) {
            error = "AMAZON has no format \"" + format + "\"";
            return std::nullopt;
        }
        if (action == "load-ok") {
            return world_.Amazon().SucceedBid(slot->second);
        }
        if (action == "load-fail") {
            return world_.Amazon().FailBid(slot->second, argument);
        }
        error = "AMAZON has no action \"" + action + "\" (load-ok or load-fail)";
        return std::nullopt;
    }

public:
    int line_ = 0;

private:
    AdsWorld& world_;
    std::ostream& err_;
};

std::vector<std::string> Words(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) {
        words.push_back(word);
    }
    return words;
}

int Segments(AdsWorld& world, std::vector<std::string>& args, Invocation& invocation) {
    auto language = TakeOption(args, "--language");
    if (!language) {
        invocation.err << "ads segments: " << language.error() << "\n";
        return kExitUsage;
    }
    if (!args.empty()) {
        invocation.err << "ads segments: unexpected argument \"" << args[0] << "\"\n" << kUsage;
        return kExitUsage;
    }
    if (language.value()) {
        world.Device().SetLanguage(*language.value());
    }
    world.SetLogging(false);
    if (!world.Start()) {
        return kExitFailure;  // the controller has logged what is wrong with the document
    }
    invocation.out << world.Segments().dump() << '\n';
    return kExitOk;
}

int Simulate(AdsWorld& world, std::vector<std::string>& args, Invocation& invocation) {
    if (args.size() != 1) {
        invocation.err << "ads simulate: takes one script file\n" << kUsage;
        return kExitUsage;
    }
    auto script = engine::ReadTextFile(args[0]);
    if (!script) {
        invocation.err << "ads simulate: " << script.error() << "\n";
        return kExitFailure;
    }
    ScriptRunner runner(world, invocation.err);
    std::istringstream lines(script.value());
    std::string line;
    while (std::getline(lines, line)) {
        ++runner.line_;
        if (auto hash = line.find('#'); hash != std::string::npos) {
            line.erase(hash);
        }
        const auto words = Words(line);
        if (words.empty()) {
            continue;
        }
        if (auto error = runner.Run(words)) {
            invocation.err << "ads simulate: " << args[0] << ":" << runner.line_ << ": " << *error
                           << "\n";
            return kExitUsage;
        }
    }
    world.Start();
    return kExitOk;
}

int Ads(Invocation& invocation) {
    std::vector<std::string> args = invocation.args;
    if (TakeFlag(args, "--help")) {
        invocation.out << kUsage;
        return kExitOk;
    }
    auto config = TakeOption(args, "--config");
    if (!config) {
        invocation.err << "ads: " << config.error() << "\n";
        return kExitUsage;
    }
    auto resources = ResourceRoot(args, invocation.programPath);
    if (!resources) {
        invocation.err << "ads: " << resources.error() << "\n";
        return kExitUsage;
    }
    const std::filesystem::path documentPath =
        config.value() ? std::filesystem::path(*config.value())
                       : resources.value() / "ads" / "AdsNetworkDefault.json";
    auto document = engine::ReadTextFile(documentPath);
    if (!document) {
        invocation.err << "ads: " << document.error() << "\n";
        return kExitFailure;
    }
    if (args.empty()) {
        invocation.err << kUsage;
        return kExitUsage;
    }
    const std::string mode = args[0];
    args.erase(args.begin());
    AdsWorld world(document.value(), resources.value(), invocation.out);
    if (mode == "segments") {
        return Segments(world, args, invocation);
    }
    if (mode == "simulate") {
        return Simulate(world, args, invocation);
    }
    invocation.err << "ads: unknown mode \"" << mode << "\"\n" << kUsage;
    return kExitUsage;
}

const bool registered = RegisterCommand(
    {"ads", "what an ad network document does: its format table, or a scripted run", Ads});

}  // namespace
}  // namespace tools
