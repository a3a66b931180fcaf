// boltwise-tools ads: what a network document does. "segments" prints the controller's format
// table after the networks are built; "simulate" runs a script against the real controller and
// networks over the fake SDKs on a manual clock and prints every step as a JSON line.
#include <algorithm>
#include <cctype>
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
#include <string_view>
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
    "The network document defaults to resources/ads/AdsNetworkDefault.json. A document that\n"
    "cannot be used builds no networks: segments prints the empty table and exits with 1,\n"
    "simulate runs the script with every show request calling back at once.\n"
    "Script lines (\"#\" starts a comment):\n"
    "  level N | remote KEY VALUE | language CODE | internet on|off | wait SECONDS |\n"
    "  show-open PLACEMENT [ignore-interval] | show-inter PLACEMENT [ignore-interval] |\n"
    "  show-reward PLACEMENT | show-banner N | hide-banner | show-banner-collap |\n"
    "  background | foreground |\n"
    "  sdk NETWORK FORMAT load-ok [REVENUE] | load-fail MSG | close | show-fail MSG | click |\n"
    "      reward | paid VALUE            (REVENUE and VALUE in US dollars)\n"
    "  NETWORK: ADMOB (AdMob), ADMAX (MAX, AppLovin), VQAD (Vekra), AMAZON (APS)\n"
    "  FORMAT:  Open_Ad, Interstitial, Rewarded_Video, Banner, Banner_Collap (AdMob's\n"
    "           collapsible banner); also OpenAd, Inter, Rewarded, Collapsible\n"
    "  Names are read in any case, with or without '_' and '-'. MAX answers Open_Ad with\n"
    "  its interstitial; Vekra has Interstitial and Banner only.\n"
    "level, remote, language and internet lines before any other line set the scene before\n"
    "the networks start. SDK start-up and consent complete at once; every load waits for its\n"
    "load-ok or load-fail. Amazon bids succeed at once unless the script answers them itself\n"
    "(any sdk AMAZON line). The clock starts at 0 and moves only with wait; what falls due\n"
    "within a wait, up to its last instant, happens in it.\n";

/// The longest frame while anything is going on; waits also stop on every due time.
constexpr double kFrame = 1.0 / 60.0;
/// Frames of kFrame after anything happened, so that routines waiting a frame run as in the
/// game; after them, time jumps to the next due time, so hours of waiting cost nothing.
constexpr int kBusyFrames = 4;
/// A due time this far past the end of a wait still falls in it: wait ends and due times are
/// sums of the same decimal seconds taken in different orders.
constexpr double kTimeSlack = 1e-6;
/// How far a stop lands past a due time, so that the dispatcher's pass sees it as come.
constexpr double kOvershoot = 1e-9;
/// Stops without time passing before a full frame is forced, so that an action that keeps
/// queueing more cannot hold the clock still.
constexpr int kMaxStillStops = 64;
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
    /// SDK start-up and consent complete at once: what they hand to the main thread runs
    /// before the next script line.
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
        Settle();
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

    /// Whether the script answers Amazon's bids itself; otherwise each bid succeeds at once.
    void SetAmazonAnsweredByScript(bool byScript) { amazonByScript_ = byScript; }

    /// Runs, without moving the clock or taking a frame, what the main thread has due now: SDK
    /// answers handed over, an ad the controller opens at its next pass. Between two script
    /// lines nothing waits for a frame but the banner routines, which keep theirs.
    void Settle() {
        for (int pass = 0; pass < kMaxStillStops; ++pass) {
            AnswerAmazonBids();
            const auto due = dispatcher_.NextDueTime();
            if (!due || *due > clock_.RealtimeSinceStartup()) {
                break;
            }
            dispatcher_.RunDueActions();
        }
        PollStatuses();
    }

    /// Moves the clock on by `seconds`, frame by frame while anything goes on, with a frame
    /// ending on every due time, so that all that falls due within the wait happens in it.
    /// What an action hands to the main thread runs at once, as between two script lines.
    void Wait(double seconds) {
        // The script's own sum of waits, so that the stops past due times do not add up.
        scriptTime_ += seconds;
        const double target = std::max(scriptTime_, clock_.RealtimeSinceStartup());
        int busyFrames = kBusyFrames;
        int stillStops = 0;
        while (true) {
            const std::uint64_t ranBefore = dispatcher_.RunCount();
            const std::size_t linesBefore = linesWritten_;
            Settle();
            const double now = clock_.RealtimeSinceStartup();
            const std::optional<double> due = NextStop(now);
            const bool dueInWait = due && *due <= std::max(target, now) + kTimeSlack;
            if (now >= target - kOvershoot && !dueInWait) {
                break;
            }
            double dt = dueInWait ? std::max(0.0, *due - now) + kOvershoot : target - now;
            if (busyFrames > 0) {
                dt = std::min(dt, kFrame);
            }
            stillStops = dt < kFrame / 2 ? stillStops + 1 : 0;
            if (stillStops > kMaxStillStops) {
                dt = kFrame;
            }
            scheduler_.Step(clock_, dt);
            const bool happened =
                dispatcher_.RunCount() != ranBefore || linesWritten_ != linesBefore;
            busyFrames = happened ? kBusyFrames : busyFrames - 1;
        }
        Settle();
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
        ++linesWritten_;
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
    /// The next moment something falls due: a queued action (an undelayed one now) or the
    /// single slot's action, whose countdown runs on frame time.
    std::optional<double> NextStop(double now) const {
        std::optional<double> next;
        if (auto due = dispatcher_.NextDueTime()) {
            next = std::max(*due, now);
        }
        if (dispatcher_.HasSingletonAction()) {
            const double slot = now + std::max(0.0, dispatcher_.SingletonCountdown());
            next = next ? std::min(*next, slot) : slot;
        }
        return next;
    }

    /// Amazon answers every bid at once, successfully, unless the script answers them.
    void AnswerAmazonBids() {
        if (amazonByScript_) {
            return;
        }
        for (const platform::FakeApsBid& bid : amazon_.PendingBids()) {
            amazon_.SucceedBid(bid.slotId);
        }
    }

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
    bool amazonByScript_ = false;
    double scriptTime_ = 0;
    std::size_t linesWritten_ = 0;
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

/// A name as the script's spellings compare it: letters and digits only, in capitals, so that
/// "Rewarded_Video", "rewarded-video" and "REWARDEDVIDEO" are one name.
std::string Canonical(std::string_view word) {
    std::string name;
    for (const char c : word) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    return name;
}

/// The script's word for a network, as "ADMOB", "ADMAX", "VQAD" or "AMAZON".
std::optional<std::string> NetworkOf(std::string_view word) {
    static const std::map<std::string, std::string> names = {
        {"ADMOB", "ADMOB"},   {"GOOGLEADMOB", "ADMOB"}, {"ADMAX", "ADMAX"},
        {"MAX", "ADMAX"},     {"APPLOVIN", "ADMAX"},    {"APPLOVINMAX", "ADMAX"},
        {"VQAD", "VQAD"},     {"VQADS", "VQAD"},        {"VEKRA", "VQAD"},
        {"AMAZON", "AMAZON"}, {"APS", "AMAZON"},        {"AMAZONAPS", "AMAZON"}};
    const auto found = names.find(Canonical(word));
    return found == names.end() ? std::nullopt : std::optional(found->second);
}

/// The script's word for a format, as the AdFormat name ("Banner_Collap" for AdMob's
/// collapsible banner).
std::optional<std::string> FormatOf(std::string_view word) {
    static const std::map<std::string, std::string> names = {{"OPENAD", "Open_Ad"},
                                                             {"OPENADS", "Open_Ad"},
                                                             {"APPOPEN", "Open_Ad"},
                                                             {"APPOPENAD", "Open_Ad"},
                                                             {"INTERSTITIAL", "Interstitial"},
                                                             {"INTER", "Interstitial"},
                                                             {"REWARDEDVIDEO", "Rewarded_Video"},
                                                             {"REWARDED", "Rewarded_Video"},
                                                             {"REWARDEDAD", "Rewarded_Video"},
                                                             {"REWARD", "Rewarded_Video"},
                                                             {"BANNER", "Banner"},
                                                             {"BANNERCOLLAP", "Banner_Collap"},
                                                             {"BANNERCOLLAPSIBLE", "Banner_Collap"},
                                                             {"COLLAPSIBLEBANNER", "Banner_Collap"},
                                                             {"COLLAPSIBLE", "Banner_Collap"}};
    const auto found = names.find(Canonical(word));
    return found == names.end() ? std::nullopt : std::optional(found->second);
}

/// The script's word for what an SDK does, as "load-ok", "load-fail", "close", "show-fail",
/// "click", "reward" or "paid".
std::optional<std::string> SdkActionOf(std::string_view word) {
    static const std::map<std::string, std::string> names = {{"LOADOK", "load-ok"},
                                                             {"LOADED", "load-ok"},
                                                             {"LOADFAIL", "load-fail"},
                                                             {"LOADFAILED", "load-fail"},
                                                             {"CLOSE", "close"},
                                                             {"CLOSED", "close"},
                                                             {"HIDE", "close"},
                                                             {"HIDDEN", "close"},
                                                             {"SHOWFAIL", "show-fail"},
                                                             {"SHOWFAILED", "show-fail"},
                                                             {"DISPLAYFAIL", "show-fail"},
                                                             {"CLICK", "click"},
                                                             {"CLICKED", "click"},
                                                             {"REWARD", "reward"},
                                                             {"REWARDED", "reward"},
                                                             {"PAID", "paid"},
                                                             {"PAY", "paid"},
                                                             {"REVENUE", "paid"}};
    const auto found = names.find(Canonical(word));
    return found == names.end() ? std::nullopt : std::optional(found->second);
}

/// A language as the device reports it, two lower-case letters: "ru_RU.UTF-8", "RU" and
/// "Russian" all read "ru".
std::string LanguageOf(std::string_view word) {
    std::string code;
    for (const char c : word) {
        if (c == '_' || c == '-' || c == '.' || c == '@') {
            break;
        }
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    static const std::map<std::string, std::string> names = {{"russian", "ru"}, {"english", "en"}};
    const auto found = names.find(code);
    return found == names.end() ? code : found->second;
}

/// "on" / "off" and their usual synonyms.
std::optional<bool> SwitchOf(std::string_view word) {
    const std::string name = Canonical(word);
    if (name == "ON" || name == "TRUE" || name == "YES" || name == "1") {
        return true;
    }
    if (name == "OFF" || name == "FALSE" || name == "NO" || name == "0") {
        return false;
    }
    return std::nullopt;
}

/// A script word as an error message quotes it: a line of thousands of characters is cut.
std::string Quoted(const std::string& word) {
    constexpr std::size_t kLongest = 60;
    return "\"" + (word.size() > kLongest ? word.substr(0, kLongest) + "..." : word) + "\"";
}

/// Whether a script line addresses Amazon, which then answers no bid by itself.
bool AddressesAmazon(const std::vector<std::string>& words) {
    return words.size() >= 2 && Canonical(words[0]) == "SDK" && NetworkOf(words[1]) == "AMAZON";
}

/// Runs one script line; an error text for a line that cannot be run.
class ScriptRunner {
public:
    ScriptRunner(AdsWorld& world, std::ostream& err) : world_(world), err_(err) {}

    std::optional<std::string> Run(const std::vector<std::string>& words) {
        const std::string command = Canonical(words[0]);
        if (command == "LEVEL") {
            return Level(words);
        }
        if (command == "REMOTE") {
            return Remote(words);
        }
        if (command == "LANGUAGE") {
            if (words.size() != 2) {
                return "language takes a language code";
            }
            world_.Device().SetLanguage(LanguageOf(words[1]));
            return std::nullopt;
        }
        if (command == "INTERNET") {
            const auto on = words.size() == 2 ? SwitchOf(words[1]) : std::nullopt;
            if (!on) {
                return "internet takes on or off";
            }
            world_.Device().SetInternetReachable(*on);
            return std::nullopt;
        }
        world_.Start();
        std::optional<std::string> error;
        if (command == "WAIT") {
            const auto seconds = words.size() == 2 ? ParseNumber(words[1]) : std::nullopt;
            if (!seconds || *seconds < 0) {
                return "wait takes a number of seconds, 0 or more";
            }
            world_.Wait(*seconds);
        } else if (command == "SHOWOPEN" || command == "SHOWINTER" || command == "SHOWREWARD") {
            error = Show(command, words);
        } else if (command == "SHOWBANNER") {
            const auto priority = words.size() == 2 ? ParseInt(words[1]) : std::nullopt;
            if (!priority) {
                return "show-banner takes a banner rank";
            }
            IAAController::ShowBanner(*priority);
        } else if (command == "HIDEBANNER" && words.size() == 1) {
            IAAController::HideBanner();
        } else if (command == "SHOWBANNERCOLLAP" && words.size() == 1) {
            IAAController::ShowBannerCollap();
        } else if (command == "BACKGROUND" && words.size() == 1) {
            world_.Controller().OnApplicationPause(true);
        } else if (command == "FOREGROUND" && words.size() == 1) {
            world_.Controller().OnApplicationPause(false);
        } else if (command == "SDK") {
            error = Sdk(words);
        } else {
            return "unknown command " + Quoted(words[0]);
        }
        world_.Settle();
        return error;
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
            return Quoted(words[1]) + " is not a remote key";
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

    std::optional<std::string> Show(const std::string& command,
                                    const std::vector<std::string>& words) {
        const bool rewarded = command == "SHOWREWARD";
        const bool ignore = words.size() == 3 && Canonical(words[2]) == "IGNOREINTERVAL";
        if (words.size() < 2 || words.size() > 3 || (words.size() == 3 && (!ignore || rewarded))) {
            return words[0] + " takes a placement" +
                   (rewarded ? "" : " and optionally ignore-interval");
        }
        const std::string placement = words[1];
        auto callback = [this, placement] { world_.Emit("callback", {{"placement", placement}}); };
        if (command == "SHOWOPEN") {
            IAAController::ShowAppOpenAds(callback, placement, ignore);
        } else if (command == "SHOWINTER") {
            IAAController::ShowInterstitialAds(callback, placement, ignore);
        } else {
            IAAController::ShowRewardAds(
                callback,
                [this, placement] {
                    world_.Emit("reward", {{"placement", placement}});
                },
                placement);
        }
        return std::nullopt;
    }

    std::optional<std::string> Sdk(const std::vector<std::string>& words) {
        if (words.size() < 4) {
            return "sdk takes a network, a format and an action";
        }
        const auto network = NetworkOf(words[1]);
        if (!network) {
            return "unknown network " + Quoted(words[1]) + " (ADMOB, ADMAX, VQAD or AMAZON)";
        }
        const auto format = FormatOf(words[2]);
        if (!format) {
            return *network + " has no format " + Quoted(words[2]);
        }
        const auto action = SdkActionOf(words[3]);
        if (!action) {
            return "unknown action " + Quoted(words[3]);
        }
        std::string argument;
        for (std::size_t i = 4; i < words.size(); ++i) {
            argument += (i > 4 ? " " : "") + words[i];
        }
        std::optional<bool> answered;
        std::optional<std::string> error;
        if (*network == "ADMOB") {
            answered = AdMob(*format, *action, argument, error);
        } else if (*network == "ADMAX") {
            answered = Max(*format, *action, argument, error);
        } else if (*network == "VQAD") {
            answered = Vekra(*format, *action, argument, error);
        } else {
            answered = Amazon(*format, *action, argument, error);
        }
        if (error) {
            return error;
        }
        if (answered && !*answered) {
            err_ << "ads simulate: line " << line_ << ": " << *network << " " << *format
                 << " had nothing to answer with " << *action << "\n";
        }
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

/// Reads a file named on the command line; a folder is refused by name rather than read as
/// an empty text, which would pass for an empty script or an unusable document.
engine::Expected<std::string> ReadNamedFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        return engine::Error{path.string() + " is a directory, not a file"};
    }
    return engine::ReadTextFile(path);
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) {
        words.push_back(word);
    }
    return words;
}

int Segments(AdsWorld& world, std::vector<std::string>& args, Invocation& invocation) {
    auto language = TakeSingleOption(args, "--language");
    if (!language) {
        invocation.err << "ads segments: " << language.error() << "\n";
        return kExitUsage;
    }
    if (!args.empty()) {
        invocation.err << "ads segments: unexpected argument \"" << args[0] << "\"\n" << kUsage;
        return kExitUsage;
    }
    if (language.value()) {
        world.Device().SetLanguage(LanguageOf(*language.value()));
    }
    world.SetLogging(false);
    // An unusable document builds no networks: the table is empty, and the controller has
    // logged what is wrong with the document.
    const bool usable = world.Start();
    invocation.out << world.Segments().dump() << '\n';
    return usable ? kExitOk : kExitFailure;
}

int Simulate(AdsWorld& world, std::vector<std::string>& args, Invocation& invocation) {
    if (args.size() != 1) {
        invocation.err << "ads simulate: takes one script file\n" << kUsage;
        return kExitUsage;
    }
    auto script = ReadNamedFile(args[0]);
    if (!script) {
        invocation.err << "ads simulate: " << script.error() << "\n";
        return kExitFailure;
    }
    std::vector<std::vector<std::string>> lines;
    for (std::istringstream text(script.value()); !text.eof();) {
        std::string line;
        std::getline(text, line);
        if (auto hash = line.find('#'); hash != std::string::npos) {
            line.erase(hash);
        }
        lines.push_back(Words(line));
    }
    world.SetAmazonAnsweredByScript(std::any_of(lines.begin(), lines.end(), AddressesAmazon));
    ScriptRunner runner(world, invocation.err);
    for (const auto& words : lines) {
        ++runner.line_;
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
    auto config = TakeSingleOption(args, "--config");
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
    auto document = ReadNamedFile(documentPath);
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
