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
double LandingStep(double now, double at);

double Rounded(double t);

/// The controller, its policy and the three networks over the fake SDKs, on a manual clock.
class AdsWorld {
public:
    AdsWorld(std::string document, const std::filesystem::path& resources, std::ostream& out);

    /// Builds the networks from the document once; false when the document is unusable.
    /// SDK start-up and consent complete at once: what they hand to the main thread runs
    /// before the next script line.
    bool Start();
    bool Started() const { return started_; }

    Json Segments() const;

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
    void Settle();

    /// Moves the clock on by `seconds`, frame by frame while anything goes on, with a frame
    /// ending on every due time, so that all that falls due within the wait happens in it.
    /// What an action hands to the main thread runs at once, as between two script lines.
    void Wait(double seconds);

    /// Off for "segments", whose output is the one table.
    void SetLogging(bool logging) { logging_ = logging; }

    void Emit(const std::string& kind, Json fields);

    /// Logs every adapter whose status differs from the last look, from the debug-table rows.
    void PollStatuses();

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
    std::optional<Stop> NextStop(double now) const;

    /// Amazon answers every bid at once, successfully, unless the script answers them.
    void AnswerAmazonBids();

    /// "LOADING [3]" or "unit\nLOADING [3]" -> "LOADING".
    static std::string StatusOfCell(const std::string& cell);

    template <typename Event, typename Record>
    void LogEvent(Event& event, const char* name) {
        event.Add([this, name](const Record& record) {
            Json fields;
            to_json(fields, record);
            fields["name"] = name;
            Emit("event", fields);
        });
    }

    void SubscribeEvents();

    /// The store in memory, the record's draws from seed 1, no Adjust tokens, and the shipped
    /// themes when the resources hold them.
    static boltwise::WorldOptions Options(const std::filesystem::path& resources);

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
