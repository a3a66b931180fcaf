// The body of a Remote Config answer from arbitrary bytes, taken through the whole start-up
// flow on a first start (dependencies, cached values, defaults, fetch, apply, cache): a body
// that is not a JSON object changes nothing, a key the body lacks keeps the device's value,
// whole numbers apply as sent, and the cached values read back as they were applied.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PerformanceTracker/TrackerManager.h"
#include "analytics/RemoteConfigControl.h"
#include "engine/Clock.h"
#include "engine/Json.h"
#include "engine/KeyValueStore.h"
#include "engine/Scheduler.h"
#include "fuzz/FuzzCheck.h"
#include "platform/firebase/FirebaseRemoteConfig.h"
#include "platform/firebase/fake/FakeFirebaseApp.h"
#include "platform/http/fake/FakeHttpClient.h"

namespace {

using boltwise::RemoteConfigControl;
using engine::Json;
using fuzz::Require;

// The .invalid ending is reserved and never resolves. The requests go to FakeHttpClient, which the
// test answers by hand.
constexpr const char* kRemoteUrl = "https://remote-config.invalid/values";
// Passed to both controls as the shipped value, so it is what the checks expect when the body is
// refused or sends no ids. SplitIds turns it into two entries.
constexpr const char* kShippedBiddingIds = "ca-app-pub-1/0000000001|ca-app-pub-1/0000000002";

/// The value the body sends for `key`, when it sends one (null counts as not sent).
const Json* Sent(const Json& body, const char* key) {
    // The result points into `body`, so it is usable only while that document lives. Null is
    // folded into "not sent" here, which lets the callers test for a missing value in one place.
    const auto found = body.find(key);
    return found == body.end() || found->is_null() ? nullptr : &*found;
}

// Compares bits, so 0.0 and -0.0 count as different, while two NaNs match whatever their payload.
// A plain == would get both cases the other way round.
bool SameFloat(float a, float b) {
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

// Works out the expected list separately from the control. Empty parts are dropped: "a||b|" gives
// "a" and "b", and an empty string gives no ids.
std::vector<std::string> SplitIds(const std::string& joined) {
    std::vector<std::string> ids;
    std::size_t start = 0;
    // Start may equal the size after a trailing bar. That last pass finds an empty part, adds
    // nothing and leaves through the break.
    while (start <= joined.size()) {
        const auto bar = joined.find('|', start);
        const auto end = bar == std::string::npos ? joined.size() : bar;
        if (end > start) {
            ids.push_back(joined.substr(start, end - start));
        }
        if (bar == std::string::npos) {
            break;
        }
        start = bar + 1;
    }
    return ids;
}

// The store is empty when the control starts, so "nothing changed" can be tested as "still the
// local default".
void CheckNothingApplied(const RemoteConfigControl& control) {
    Require(!control.isDataFetched && !control.loadingDone,
            "a body that is not a JSON object counted as fetched");
    for (const auto& setting : RemoteConfigControl::IntKeys()) {
        Require(control.*setting.field == setting.localDefault,
                std::string(setting.name) + " changed although the body was refused");
    }
    Require(control.id_Admob_Bidding == kShippedBiddingIds,
            "the bidding ids changed although the body was refused");
}

void CheckApplied(const RemoteConfigControl& control, const Json& body) {
    Require(control.isDataFetched && control.loadingDone, "a JSON object body was not applied");
    for (const auto& setting : RemoteConfigControl::IntKeys()) {
        const int applied = control.*setting.field;
        const Json* sent = Sent(body, setting.name);
        const std::string name(setting.name);
        if (sent == nullptr) {
            // With nothing cached on a first start, the device's own value is the local default.
            Require(applied == setting.localDefault, name + " changed although the body lacks it");
        } else if (sent->is_number_integer() && sent->get<double>() >= INT32_MIN &&
                   sent->get<double>() <= INT32_MAX) {
            // The range was tested as a double, which holds each 32-bit value exactly and does not
            // wrap for huge unsigned numbers. 2147483648 therefore falls outside and is not
            // checked here.
            Require(applied == sent->get<std::int64_t>(),
                    name + " = " + sent->dump() + " applied as " + std::to_string(applied));
        } else if (sent->is_number_float() && std::abs(sent->get<double>()) < 2e9) {
            // Fractions are cut toward zero: 2.9 must apply as 2 and -2.9 as -2. The 2e9 bound
            // keeps the cast inside int. Strings, booleans and larger numbers are left without an
            // expectation.
            Require(applied == static_cast<int>(std::trunc(sent->get<double>())),
                    name + " = " + sent->dump() + " applied as " + std::to_string(applied));
        }
    }
    // Numbers beyond the float range are skipped, because converting them from double would be
    // undefined.
    if (const Json* sent = Sent(body, "taichi_threshold");
        sent != nullptr && sent->is_number() &&
        std::abs(sent->get<double>()) <= std::numeric_limits<float>::max()) {
        Require(SameFloat(control.taichi_threshold, static_cast<float>(sent->get<double>())),
                "taichi_threshold = " + sent->dump() + " was not applied");
    }
    const Json* ids = Sent(body, "id_Admob_Bidding");
    if (ids == nullptr) {
        Require(control.id_Admob_Bidding == kShippedBiddingIds,
                "the bidding ids changed although the body lacks them");
    } else if (ids->is_string()) {
        Require(control.id_Admob_Bidding == ids->get<std::string>(),
                "the bidding ids were not applied as sent");
    }
    // The list is static, shared by the controls, so it is compared before CheckCacheReadsBack
    // builds a second one.
    Require(RemoteConfigControl::IdsAdmobBidding == SplitIds(control.id_Admob_Bidding),
            "the bidding id list does not hold the applied ids");
}

/// The next start reads the cache before any fetch; it must find what this start applied.
void CheckCacheReadsBack(const RemoteConfigControl& applied,
                         RemoteConfigControl::Services services) {
    // The second control shares the first one's store and shipped ids. Only LoadData is called,
    // not Start, so what it holds comes from the cache and not from another answer.
    RemoteConfigControl next(services, kShippedBiddingIds, "");
    next.LoadData();
    for (const auto& setting : RemoteConfigControl::IntKeys()) {
        Require(next.*setting.field == applied.*setting.field,
                std::string(setting.name) + " reads back from the cache as another value");
    }
    Require(SameFloat(next.taichi_threshold, applied.taichi_threshold),
            "taichi_threshold reads back from the cache as another value");
    Require(next.id_Admob_Bidding == applied.id_Admob_Bidding,
            "the bidding ids read back from the cache as other ids");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    return 0;
}

// Each input gets its own in-memory store, clock and fakes, so each run is a first start and no
// input depends on an earlier one.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string body(fuzz::AsText(data, size));
    auto store = engine::SqliteKeyValueStore::OpenInMemory();
    engine::ManualClock clock;
    engine::Scheduler scheduler(clock);
    platform::FakeFirebaseApp firebase;
    platform::FakeHttpClient http;
    platform::DesktopFirebaseRemoteConfig remoteConfig(http, clock, kRemoteUrl);
    const boltwise::Tracker tracker{{}};
    const RemoteConfigControl::Services services{firebase, remoteConfig, *store, scheduler, {}};
    {
        RemoteConfigControl control(services, kShippedBiddingIds, "");
        control.Start();
        firebase.Complete(platform::DependencyStatus::Available);
        scheduler.Step(clock, 0);
        // CompleteNext below needs a request to answer, and exactly one shows that start-up asked
        // once.
        Require(control.isFirebaseInitialized && http.PendingCount() == 1,
                "start-up did not ask for the remote values");
        http.CompleteNext({platform::HttpResultKind::Success, 200, body, ""});
        // The scheduler gets another turn before the values are compared, so work queued by the
        // answer can run.
        scheduler.Step(clock, 0);

        // Valid JSON is not enough: `7` or `[1]` parses but is no object, so it must be refused
        // just like broken text.
        const auto parsed = engine::ParseJson(body);
        if (parsed && parsed.value().is_object()) {
            CheckApplied(control, parsed.value());
        } else {
            CheckNothingApplied(control);
        }
        // Runs after a refused body too, where the next start has to come up with the same
        // defaults.
        CheckCacheReadsBack(control, services);
    }
    return 0;
}
