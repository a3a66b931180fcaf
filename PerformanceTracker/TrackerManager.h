// The analytics dispatcher, an object the composition root hands to what reports, and the
// static entry points that reach the one alive in the process.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "PerformanceTracker/FeatureEvents.h"

namespace engine {
class Device;
class KeyValueStore;
}  // namespace engine

namespace platform {
class Adjust;
class FirebaseAnalytics;
}  // namespace platform

namespace boltwise {

/// What the dispatcher and the milestones report to; any pointer may be null (that part is off).
struct TrackerServices {
    platform::FirebaseAnalytics* analytics = nullptr;
    platform::Adjust* adjust = nullptr;
    /// Holds the milestone flags and the revenue accumulators.
    engine::KeyValueStore* store = nullptr;
    /// Its unique identifier becomes the analytics user id once Firebase is ready.
    const engine::Device* device = nullptr;
    /// The Adjust event token of a milestone, by the milestone's name.
    std::function<std::string(std::string_view milestone)> adjustToken;
};

/// The analytics dispatcher of one run: typed events, user properties and milestone events go
/// to Firebase Analytics once Firebase reports ready; anything raised before is dropped. The
/// composition root makes the one a process has and hands it to what reports, so no component
/// can report before the services are in, and a test or a tool that goes leaves a fresh
/// process behind.
class Tracker {
public:
    using Callback = std::function<void()>;
    /// 0 means "not registered": the callback came after readiness and will never run.
    using CallbackId = std::uint64_t;

    explicit Tracker(TrackerServices services);
    ~Tracker();
    Tracker(const Tracker&) = delete;
    Tracker& operator=(const Tracker&) = delete;

    const TrackerServices& Services() const { return services_; }
    bool IsReady() const;

    void LogEvent(const IParametersConvert& eventData) const;
    void SetUserProperties(const IUserPropertiesConvert& eventData) const;
    void LogEventML(ML_EVENT_TYPE eventName) const;
    void LogEventML(std::string_view eventName) const;
    void LogEventFirebase(std::string_view log) const;

    /// Safe from any thread while the tracker lives. Callbacks run once, in the order added,
    /// when Firebase is ready.
    CallbackId AddOnFirebaseReady(Callback callback);
    /// Safe from any thread; false when the id is not (or no longer) registered.
    bool RemoveOnFirebaseReady(CallbackId id);
    /// Marks the tracker ready, runs the registered callbacks and empties the list (main thread).
    void NotifyFirebaseReadyEvent();

    /// The session milestone due at this count of launches, if any; see Milestones.
    void OnAppStart(int countSession) const;
    void OnInterstitialShown(int countFullAds) const;
    void OnRewardEarned(int countRewardAds) const;

private:
    struct CallbackList;
    void LogNamed(std::string_view name) const;

    TrackerServices services_;
    std::atomic<bool> ready_{false};
    std::atomic<CallbackId> nextId_{1};
    /// An immutable list swapped in by compare-and-swap, so any thread may register.
    std::shared_ptr<const CallbackList> callbacks_;
};

/// The tracker's static entry points, for the callers that have no tracker handed to them:
/// each acts on the tracker alive in the process, and with none it does nothing (a query
/// answers "not ready", a registration is refused).
class TrackerManager {
public:
    using Callback = Tracker::Callback;
    using CallbackId = Tracker::CallbackId;

    TrackerManager() = delete;

    /// The live tracker's services; empty ones when there is none.
    static const TrackerServices& Services();

    static bool IsReady();

    static void LogEvent(const IParametersConvert& eventData);
    static void SetUserProperties(const IUserPropertiesConvert& eventData);
    static void LogEventML(ML_EVENT_TYPE eventName);
    static void LogEventML(std::string_view eventName);
    static void LogEventFirebase(std::string_view log);

    static CallbackId AddOnFirebaseReady(Callback callback);
    static bool RemoveOnFirebaseReady(CallbackId id);
    static void NotifyFirebaseReadyEvent();
};

}  // namespace boltwise
