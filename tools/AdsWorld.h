// The world "boltwise-tools ads simulate" runs in: the real controller, its policy and the three
// networks over the fake SDKs on a manual clock, and the timing rules that step it.
#pragma once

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
#include "analytics/RemoteConfigControl.h"
#include "data/DataAssets.h"
#include "engine/Clock.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scheduler.h"
#include "game/World.h"
#include "game_ads/AdmobAdsConsent.h"
#include "platform/admob/fake/FakeMobileAds.h"
#include "platform/amazon/fake/FakeAmazonPublisherServices.h"
#include "platform/applovin/fake/FakeMaxSdk.h"
#include "platform/vekra/fake/FakeVekra.h"

namespace tools::adsim {

using boltwise::AdFormat;
using boltwise::IAAController;
using engine::Json;

/// The longest frame while anything is going on; waits also stop on every due time.
inline constexpr double kFrame = 1.0 / 60.0;
/// Frames of kFrame after anything happened, so that routines waiting a frame run as in the
/// game; after them, time jumps to the next due time, so hours of waiting cost nothing.
inline constexpr int kBusyFrames = 4;
/// A due time this far past the end of a wait still falls in it: wait ends and due times are
/// sums of the same decimal seconds taken in different orders.
inline constexpr double kTimeSlack = 1e-6;
/// Stops without time passing before a full frame is forced, so that an action that keeps
/// queueing more cannot hold the clock still.
inline constexpr int kMaxStillStops = 64;
/// The simulation's Amazon identifiers and MAX key: the fake SDKs accept anything.
inline constexpr const char* kSimulatedMaxSdkKey = "simulated-max-sdk-key";

inline constexpr const char* kEventFormats[] = {"Open_Ad", "Interstitial", "Rewarded_Video",
                                                "Banner"};

/// The step that moves a clock reading `now` onto `at` exactly: the smallest whose sum with
/// `now` reaches `at`. Such a sum is `at` itself, so a stop on a due time is neither before it
/// (the dispatcher would not see it as come) nor past it (an interval started there would end
/// later than the script says).
inline double LandingStep(double now, double at) {
    if (!(at > now)) {
        return 0;
    }
    // Bisection between a step that falls short and one that reaches: the sum is monotonic in
    // the step, and the smallest step that reaches gives `at` itself.
    double shortStep = 0;
    double reaching = at - now;
    while (now + reaching < at) {
        reaching *= 2;
    }
    while (true) {
        const double middle = shortStep + (reaching - shortStep) / 2;
        if (middle <= shortStep || middle >= reaching) {
            return reaching;
        }
        (now + middle >= at ? reaching : shortStep) = middle;
    }
}

inline double Rounded(double t) {
    return std::round(t * 1e6) / 1e6;
}

/// The controller, its policy and the three networks over the fake SDKs, on a manual clock.
class AdsWorld {
public:
    AdsWorld(std::string document, const std::filesystem::path& resources, std::ostream& out)
        : document_(std::move(document)),
          out_(out),
          world_(boltwise::World::WithFakes(Options(resources))),
          clock_(world_->ManualClock()),
          scheduler_(world_->Scheduler()),
          dispatcher_(world_->Dispatcher()),
          fakes_(world_->Fakes()),
          controller_(world_->Controller()),
          overrider_(&controller_) {
        world_->Remote().LoadData();
        world_->Database().ReadData();

        fakes_.mobileAds.SetAutoInitialize(true);
        fakes_.ump.SetCanRequestAds(true);
        fakes_.ump.SetAutoComplete(true);
        fakes_.max.SetAutoInitialize(true);

        controller_.initializationOnStart = false;
        controller_.textAssetADSDefault = document_;
        world_->Toast().onShown = [this](const std::string& text) {
            Emit("toast", {{"text", text}});
        };
        world_->AdsConfig().OnEnable();
        SubscribeEvents();
    }

    /// Builds the networks from the document once; false when the document is unusable.
    /// SDK start-up and consent complete at once: what they hand to the main thread runs
    /// before the next script line.
    bool Start() {
        if (started_) {
            return documentOk_;
        }
        started_ = true;
        IAAController::RegisterConsent(
            std::make_shared<boltwise::AdmobAdsConsent>(boltwise::AdmobAdsConsent::Services{
                fakes_.ump, fakes_.mobileAds, &fakes_.max, world_->Device()}));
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

    engine::Device& Device() { return world_->Device(); }
    boltwise::Database& Database() { return world_->Database(); }
    engine::KeyValueStore& Store() { return world_->Store(); }
    boltwise::RemoteConfigControl& Remote() { return world_->Remote(); }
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
            const std::optional<Stop> stop = NextStop(now);
            const bool dueInWait = stop && stop->at <= std::max(target, now) + kTimeSlack;
            if (now >= target && !dueInWait) {
                break;
            }
            double dt = dueInWait ? stop->step : LandingStep(now, target);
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
    platform::FakeMobileAds& AdMob() { return fakes_.mobileAds; }
    platform::FakeMaxSdk& Max() { return fakes_.max; }
    platform::FakeAmazonPublisherServices& Amazon() { return fakes_.amazon; }
    platform::FakeVekra& Vekra() { return fakes_.vekra; }
    const boltwise::AmazonAdsIds& AmazonIds() const { return world_->AmazonForMax().Ids(); }

private:
    /// A moment something falls due, and the step of the clock that lands on it.
    struct Stop {
        double at;
        double step;
    };

    /// The next moment something falls due: a queued action (an undelayed one now) or the
    /// single slot's action, whose countdown runs on frame time, so its step is the countdown
    /// itself and the countdown ends on 0 exactly.
    std::optional<Stop> NextStop(double now) const {
        std::optional<Stop> next;
        if (auto due = dispatcher_.NextDueTime()) {
            const double at = std::max(*due, now);
            next = Stop{at, LandingStep(now, at)};
        }
        if (dispatcher_.HasSingletonAction()) {
            const double countdown = std::max(0.0, dispatcher_.SingletonCountdown());
            if (!next || now + countdown < next->at) {
                next = Stop{now + countdown, countdown};
            }
        }
        return next;
    }

    /// Amazon answers every bid at once, successfully, unless the script answers them.
    void AnswerAmazonBids() {
        if (amazonByScript_) {
            return;
        }
        for (const platform::FakeApsBid& bid : fakes_.amazon.PendingBids()) {
            fakes_.amazon.SucceedBid(bid.slotId);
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

    /// The store in memory, the record's draws from seed 1, no Adjust tokens, and the shipped
    /// themes when the resources hold them.
    static boltwise::WorldOptions Options(const std::filesystem::path& resources) {
        boltwise::WorldOptions options;
        options.seed = 1;
        auto assets = boltwise::DataAssets::Load(engine::Resources(resources));
        options.assets = assets ? std::move(assets).value() : boltwise::DataAssets{};
        options.adjustToken = [](std::string_view) { return std::string(); };
        options.amazonIds = {"simulated-amazon-app", "simulated-amazon-banner",
                             "simulated-amazon-interstitial", "simulated-amazon-rewarded"};
        options.maxSdkKey = kSimulatedMaxSdkKey;
        return options;
    }

    std::string document_;
    std::ostream& out_;
    bool started_ = false;
    bool documentOk_ = false;
    bool logging_ = true;
    bool amazonByScript_ = false;
    double scriptTime_ = 0;
    std::size_t linesWritten_ = 0;
    std::map<std::pair<std::size_t, int>, std::string> statuses_;

    std::unique_ptr<boltwise::World> world_;
    engine::ManualClock& clock_;
    engine::Scheduler& scheduler_;
    boltwise::MainThreadDispatcher& dispatcher_;
    boltwise::FakeSdks& fakes_;
    IAAController& controller_;
    boltwise::BaseOverriderNetwork overrider_;
};

}  // namespace tools::adsim
