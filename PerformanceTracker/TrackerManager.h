// The process-wide analytics dispatcher: typed events, user properties and milestone events
// go to Firebase Analytics once Firebase reports ready; anything raised before is dropped.
#pragma once

#include <cstdint>
#include <functional>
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

class TrackerManager {
public:
    using Callback = std::function<void()>;
    /// 0 means "not registered": the callback came after readiness and will never run.
    using CallbackId = std::uint64_t;

    TrackerManager() = delete;

    static const TrackerServices& Services();

    static bool IsReady();

    static void LogEvent(const IParametersConvert& eventData);
    static void SetUserProperties(const IUserPropertiesConvert& eventData);
    static void LogEventML(ML_EVENT_TYPE eventName);
    static void LogEventML(std::string_view eventName);
    static void LogEventFirebase(std::string_view log);

    /// Safe from any thread. Callbacks run once, in the order added, when Firebase is ready.
    static CallbackId AddOnFirebaseReady(Callback callback);
    /// Safe from any thread; false when the id is not (or no longer) registered.
    static bool RemoveOnFirebaseReady(CallbackId id);
    /// Marks the tracker ready, runs the registered callbacks and empties the list (main thread).
    static void NotifyFirebaseReadyEvent();

private:
    friend class Tracker;

    /// Connects the dispatcher to its services and registers the user-id step on readiness.
    static void Install(TrackerServices services);
    /// Back to the state of a fresh process: not ready, no callbacks, no services.
    static void Uninstall();
};

/// The dispatcher, installed for exactly as long as this object lives. The composition root
/// makes the one a process has and hands it to what reports, so no component can report
/// before the services are in, and a test or a tool that goes leaves a fresh process behind.
class Tracker {
public:
    explicit Tracker(TrackerServices services);
    ~Tracker();
    Tracker(const Tracker&) = delete;
    Tracker& operator=(const Tracker&) = delete;

    void LogEvent(const IParametersConvert& eventData) const;
    void SetUserProperties(const IUserPropertiesConvert& eventData) const;
    /// The session milestone due at this count of launches, if any; see Milestones.
    void OnAppStart(int countSession) const;
    void OnInterstitialShown(int countFullAds) const;
    void OnRewardEarned(int countRewardAds) const;
};

}  // namespace boltwise
