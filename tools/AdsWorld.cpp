// The ads simulator's world and its timing rules.
#include "tools/AdsWorld.h"

namespace tools::adsim {

// Drives the ads controller and its networks over fake SDKs on a manual clock and writes what
// happens as lines of JSON. Start builds the networks from the document; after that, Settle runs
// whatever is due without moving time, and Wait alternates Settle with clock steps whose length
// comes from NextStop and LandingStep. Toasts, ad events and status changes all end in Emit, and
// the count of lines it keeps tells Wait, together with the dispatcher's run count, whether
// anything happened in a frame.
double LandingStep(double now, double at) {
    // Written as a negation so that a NaN on either side also returns 0; in the bisection below it
    // would fail every comparison and the loop would never end.
    if (!(at > now)) {
        return 0;
    }
    // Bisection between a step that falls short and one that reaches: the sum is monotonic in
    // the step, and the smallest step that reaches gives `at` itself.
    double shortStep = 0;
    // The difference is itself rounded, so now + (at - now) can fall just short of `at`; the
    // doubling below makes sure the upper bound really reaches before the bisection relies on it.
    double reaching = at - now;
    while (now + reaching < at) {
        reaching *= 2;
    }
    while (true) {
        const double middle = shortStep + (reaching - shortStep) / 2;
        // The midpoint has rounded onto one of the bounds, so no double is left between them and
        // `reaching` is the smallest step that works.
        if (middle <= shortStep || middle >= reaching) {
            return reaching;
        }
        (now + middle >= at ? reaching : shortStep) = middle;
    }
}

// Rounds to the microsecond, so that sums of decimal seconds print cleanly: 0.30000000000000004
// becomes 0.3.
double Rounded(double t) {
    return std::round(t * 1e6) / 1e6;
}

AdsWorld::AdsWorld(std::string document, const std::filesystem::path& resources, std::ostream& out)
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
    // This callback and those from SubscribeEvents capture `this`, so the object must stay at one
    // address for as long as they can fire.
    world_->Toast().onShown = [this](const std::string& text) { Emit("toast", {{"text", text}}); };
    SubscribeEvents();
}

bool AdsWorld::Start() {
    // A second call registers and builds nothing; it only repeats the first result.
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
    // Runs even when the document was unusable; with networks built, it also logs their first
    // statuses.
    Settle();
    return documentOk_;
}

// Reads the networks the controller holds rather than document_, so the table shows what Start
// made of the document.
Json AdsWorld::Segments() const {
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

void AdsWorld::Settle() {
    // Each pass can queue more work that is due now, or ask for new bids, so both are looked at
    // again; the cap ends the loop when actions keep requeueing themselves.
    for (int pass = 0; pass < kMaxStillStops; ++pass) {
        AnswerAmazonBids();
        const auto due = dispatcher_.NextDueTime();
        if (!due || *due > clock_.RealtimeSinceStartup()) {
            break;
        }
        dispatcher_.RunDueActions();
    }
    // Polled once after the passes, so a status that came and went between two of them is not
    // logged.
    PollStatuses();
}

void AdsWorld::Wait(double seconds) {
    // The script's own sum of waits, so that the stops past due times do not add up.
    scriptTime_ += seconds;
    // The clock can stand slightly past the script's sum. After a wait of 1 s that ended at
    // 1.0000005, a wait of 0.5 s still ends at 1.5, not 1.5000005.
    const double target = std::max(scriptTime_, clock_.RealtimeSinceStartup());
    int busyFrames = kBusyFrames;
    int stillStops = 0;
    while (true) {
        // Both counts are taken before Settle, so that work done there and work done by the
        // scheduler's step both keep the frames short.
        const std::uint64_t ranBefore = dispatcher_.RunCount();
        const std::size_t linesBefore = linesWritten_;
        Settle();
        const double now = clock_.RealtimeSinceStartup();
        const std::optional<Stop> stop = NextStop(now);
        // With a target of 10, an action due at 10.0000004 still runs in this wait, while one due
        // at 10.01 is left for the next.
        const bool dueInWait = stop && stop->at <= std::max(target, now) + kTimeSlack;
        if (now >= target && !dueInWait) {
            break;
        }
        double dt = dueInWait ? stop->step : LandingStep(now, target);
        // If nothing happens and the next due time is 5 s away, this gives four frames of 1/60 s
        // and then a single step of about 4.93 s.
        if (busyFrames > 0) {
            dt = std::min(dt, kFrame);
        }
        // The counter is not reset by a forced frame, so full frames go on until a step of at
        // least half a frame comes up by itself. A forced frame may carry the clock past the
        // target.
        stillStops = dt < kFrame / 2 ? stillStops + 1 : 0;
        if (stillStops > kMaxStillStops) {
            dt = kFrame;
        }
        scheduler_.Step(clock_, dt);
        const bool happened = dispatcher_.RunCount() != ranBefore || linesWritten_ != linesBefore;
        busyFrames = happened ? kBusyFrames : busyFrames - 1;
    }
    Settle();
}

void AdsWorld::Emit(const std::string& kind, Json fields) {
    if (!logging_) {
        return;
    }
    Json line = {{"t", Rounded(clock_.RealtimeSinceStartup())}, {"kind", kind}};
    for (auto& [key, value] : fields.items()) {
        line[key] = value;
    }
    out_ << engine::DumpJson(line) << '\n';
    // Counted only when a line is really written, so with logging off Wait notices activity by the
    // dispatcher's run count alone.
    ++linesWritten_;
}

void AdsWorld::PollStatuses() {
    for (std::size_t i = 0; i < controller_.networks.size(); ++i) {
        boltwise::AdsNetworkManager* network = controller_.networks[i];
        boltwise::LabelContent row(1);
        network->FillGUIContent(row, 0);
        // Columns 1 to 4 pair with kEventFormats[0] to [3]; column 0 holds no status and is passed
        // over.
        for (int column = 1; column <= 4; ++column) {
            const std::string status = StatusOfCell(row.Get(0, column));
            // An empty cell leaves the remembered status alone, so LOADING, then empty, then
            // LOADING again logs one line.
            if (status.empty()) {
                continue;
            }
            // The first look creates an empty entry, which differs from any status read here, so
            // the first one is logged.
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

std::optional<AdsWorld::Stop> AdsWorld::NextStop(double now) const {
    std::optional<Stop> next;
    if (auto due = dispatcher_.NextDueTime()) {
        // An overdue action counts as due now, which gives a step of 0 rather than a negative one.
        const double at = std::max(*due, now);
        next = Stop{at, LandingStep(now, at)};
    }
    if (dispatcher_.HasSingletonAction()) {
        const double countdown = std::max(0.0, dispatcher_.SingletonCountdown());
        // On a tie the queued action's stop is kept, since the countdown must be strictly earlier
        // to replace it.
        if (!next || now + countdown < next->at) {
            next = Stop{now + countdown, countdown};
        }
    }
    return next;
}

void AdsWorld::AnswerAmazonBids() {
    if (amazonByScript_) {
        return;
    }
    for (const platform::FakeApsBid& bid : fakes_.amazon.PendingBids()) {
        fakes_.amazon.SucceedBid(bid.slotId);
    }
}

std::string AdsWorld::StatusOfCell(const std::string& cell) {
    std::string text =
        cell.substr(cell.rfind('\n') == std::string::npos ? 0 : cell.rfind('\n') + 1);
    const auto bracket = text.find(" [");
    return bracket == std::string::npos ? text : text.substr(0, bracket);
}

void AdsWorld::SubscribeEvents() {
    using E = boltwise::InAppAdvertisingEvent;
    LogEvent<boltwise::AdEvent, boltwise::AdContent>(E::OnLoadingAds(), "onLoadingAds");
    LogEvent<boltwise::AdEvent, boltwise::AdContent>(E::OnAdsLoaded(), "onAdsLoaded");
    LogEvent<boltwise::AdErrorEvent, boltwise::AdErrorContent>(E::OnAdsFailToLoad(),
                                                               "onAdsFailToLoad");
    LogEvent<boltwise::AdEvent, boltwise::AdContent>(E::OnAdsDisplay(), "onAdsDisplay");
    LogEvent<boltwise::AdDisplayFailEvent, boltwise::AdDisplayFailContent>(E::OnAdsDisplayFail(),
                                                                           "onAdsDisplayFail");
    LogEvent<boltwise::AdEvent, boltwise::AdContent>(E::OnAdsClick(), "onAdsClick");
    LogEvent<boltwise::AdEvent, boltwise::AdContent>(E::OnEarnReward(), "onEarnReward");
    // This event carries a bare bool instead of a record with a to_json, so it cannot go through
    // LogEvent.
    E::OnBannerChangeStatus().Add([this](const bool& shown) {
        Emit("event", {{"name", "onBannerChangeStatus"}, {"shown", shown}});
    });
}

boltwise::WorldOptions AdsWorld::Options(const std::filesystem::path& resources) {
    boltwise::WorldOptions options;
    options.seed = 1;
    auto assets = boltwise::DataAssets::Load(engine::Resources(resources));
    // Assets that fail to load are replaced by empty ones, so the simulation runs without the
    // resources.
    options.assets = assets ? std::move(assets).value() : boltwise::DataAssets{};
    options.adjustToken = [](std::string_view) { return std::string(); };
    options.amazonIds = {"simulated-amazon-app", "simulated-amazon-banner",
                         "simulated-amazon-interstitial", "simulated-amazon-rewarded"};
    options.maxSdkKey = kSimulatedMaxSdkKey;
    return options;
}

}  // namespace tools::adsim
