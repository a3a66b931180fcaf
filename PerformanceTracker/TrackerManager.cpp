// The tracker's state: readiness, the services, and the ready-callback list, which is an
// immutable vector swapped in by compare-and-swap so any thread may register; and the static
// entry points, which find the tracker alive in the process.
#include "PerformanceTracker/TrackerManager.h"

#include <algorithm>
#include <cassert>
#include <memory>
#include <utility>
#include <vector>

#include "PerformanceTracker/Milestones.h"
#include "engine/Device.h"
#include "platform/firebase/FirebaseAnalytics.h"

namespace boltwise {

// A published list is never edited: adding or removing builds a changed copy, so a thread still
// reading the old one sees it whole.
struct Tracker::CallbackList {
    struct Entry {
        CallbackId id;
        Callback callback;
    };
    std::vector<Entry> entries;
    /// Set once readiness has been announced: nothing more will ever be called.
    bool closed = false;
};

namespace {

/// The one tracker of the process, for the static entry points.
std::atomic<Tracker*> liveTracker{nullptr};

/// Replaces `list` with `change(current)` until no other thread got in between; `change`
/// returns null to leave the list as it is.
template <typename List, typename Change>
bool SwapCallbacks(std::shared_ptr<const List>& list, Change change) {
    // Holding a shared_ptr to the list keeps it alive while `change` reads it, even if another
    // thread swaps in a new one meanwhile.
    std::shared_ptr<const List> current = std::atomic_load(&list);
    while (true) {
        std::shared_ptr<const List> next = change(*current);
        if (!next) {
            return false;
        }
        // A failed exchange loads the list now in place into `current`, so the next round builds
        // on the other thread's change instead of overwriting it. The weak form may also fail
        // without cause, which only costs another round. `change` can thus run several times and
        // must give the same result from the same list.
        if (std::atomic_compare_exchange_weak(&list, &current, next)) {
            return true;
        }
    }
}

}  // namespace

Tracker::Tracker(TrackerServices services)
    : services_(std::move(services)), callbacks_(std::make_shared<const CallbackList>()) {
    // With NDEBUG the assert disappears and `previous` goes unread, which the attribute allows
    // for.
    [[maybe_unused]] Tracker* const previous = liveTracker.exchange(this);
    assert(previous == nullptr && "one tracker per process at a time");
    // Registered during construction, so the user id is set ahead of the callbacks added once the
    // tracker is built. Capturing `this` works because a tracker can be neither copied nor moved.
    AddOnFirebaseReady([this] {
        if (services_.analytics != nullptr && services_.device != nullptr) {
            services_.analytics->SetUserId(services_.device->UniqueIdentifier());
        }
    });
}

Tracker::~Tracker() {
    liveTracker.store(nullptr);
}

bool Tracker::IsReady() const {
    return ready_.load();
}

// Readiness is tested before the conversion, so a dropped event never has its parameters built.
void Tracker::LogEvent(const IParametersConvert& eventData) const {
    if (!IsReady() || services_.analytics == nullptr) {
        return;
    }
    std::string eventName;
    // ToParameters hands the event name back through its argument, so it has to run before the
    // name is used. An event without parameters is still sent, with an empty list.
    const auto parameters = eventData.ToParameters(eventName);
    std::vector<platform::AnalyticsParameter> converted;
    if (parameters) {
        converted.reserve(parameters->size());
        for (const auto& parameter : *parameters) {
            converted.push_back({parameter.name, parameter.value});
        }
    }
    services_.analytics->LogEvent(eventName, converted);
}

void Tracker::SetUserProperties(const IUserPropertiesConvert& eventData) const {
    if (!IsReady() || services_.analytics == nullptr) {
        return;
    }
    std::string name;
    std::string value;
    eventData.ToFirebaseProperties(name, value);
    // An empty name is how a converter says there is no property to set.
    if (name.empty()) {
        return;
    }
    services_.analytics->SetUserProperty(name, value);
}

void Tracker::LogNamed(std::string_view name) const {
    if (!IsReady() || services_.analytics == nullptr) {
        return;
    }
    services_.analytics->LogEvent(name);
}

void Tracker::LogEventML(ML_EVENT_TYPE eventName) const {
    // A value that has no name is dropped here.
    if (const auto name = ML_EVENT_TYPE_To_String(eventName)) {
        LogNamed(*name);
    }
}

void Tracker::LogEventML(std::string_view eventName) const {
    LogNamed(eventName);
}

void Tracker::LogEventFirebase(std::string_view log) const {
    LogNamed(log);
}

// Ids start at 1, which leaves 0 free to mean refused. The id is drawn before the swap, so a
// refused registration still uses one up and later ids simply skip it.
Tracker::CallbackId Tracker::AddOnFirebaseReady(Callback callback) {
    const CallbackId id = nextId_.fetch_add(1);
    const bool added = SwapCallbacks(
        callbacks_, [&](const CallbackList& current) -> std::shared_ptr<const CallbackList> {
            if (current.closed) {
                return nullptr;
            }
            auto next = std::make_shared<CallbackList>(current);
            // The callback is copied, not moved: a retry of the swap runs this lambda again and
            // needs it intact.
            next->entries.push_back({id, callback});
            return next;
        });
    return added ? id : 0;
}

// Returns false once readiness has been announced, because the closed list has no entries.
bool Tracker::RemoveOnFirebaseReady(CallbackId id) {
    return SwapCallbacks(
        callbacks_, [&](const CallbackList& current) -> std::shared_ptr<const CallbackList> {
            const auto found =
                std::find_if(current.entries.begin(), current.entries.end(),
                             [&](const CallbackList::Entry& entry) { return entry.id == id; });
            if (found == current.entries.end()) {
                return nullptr;
            }
            auto next = std::make_shared<CallbackList>(current);
            // `found` points into the current list, so its offset is carried over to the copy: a
            // match at index 2 there erases index 2 here.
            next->entries.erase(next->entries.begin() + (found - current.entries.begin()));
            return next;
        });
}

// Readiness is raised before the callbacks run, so that events they log are sent and not dropped.
// A second call gets back the closed, empty list and runs nothing.
void Tracker::NotifyFirebaseReadyEvent() {
    ready_.store(true);
    auto closed = std::make_shared<CallbackList>();
    closed->closed = true;
    // Taking the whole list in one exchange means a callback registered concurrently is
    // either in it (and called) or refused (and never called), never both or neither.
    const std::shared_ptr<const CallbackList> registered =
        std::atomic_exchange(&callbacks_, std::shared_ptr<const CallbackList>(std::move(closed)));
    // The loop works on the list taken out above, which `registered` keeps alive. A callback that
    // removes another one during the loop gets false, and the other still runs.
    for (const auto& entry : registered->entries) {
        if (entry.callback) {
            entry.callback();
        }
    }
}

void Tracker::OnAppStart(int countSession) const {
    Milestones::OnAppStart(*this, countSession);
}

void Tracker::OnInterstitialShown(int countFullAds) const {
    Milestones::OnInterstitialShown(*this, countFullAds);
}

void Tracker::OnRewardEarned(int countRewardAds) const {
    Milestones::OnRewardEarned(*this, countRewardAds);
}

// ---------------------------------------------------------------- the static entry points

namespace {

// Runs the action on the live tracker, or not at all, so callers that need a result set their
// default beforehand.
template <typename Action>
void OnLive(Action&& action) {
    if (Tracker* tracker = liveTracker.load()) {
        action(*tracker);
    }
}

}  // namespace

// The shared empty set lets this return a reference even with no tracker. A reference to a live
// tracker's services is good only as long as that tracker, so it should not be kept.
const TrackerServices& TrackerManager::Services() {
    static const TrackerServices none;
    const Tracker* tracker = liveTracker.load();
    return tracker != nullptr ? tracker->Services() : none;
}

bool TrackerManager::IsReady() {
    const Tracker* tracker = liveTracker.load();
    return tracker != nullptr && tracker->IsReady();
}

void TrackerManager::LogEvent(const IParametersConvert& eventData) {
    OnLive([&](Tracker& tracker) { tracker.LogEvent(eventData); });
}

void TrackerManager::SetUserProperties(const IUserPropertiesConvert& eventData) {
    OnLive([&](Tracker& tracker) { tracker.SetUserProperties(eventData); });
}

void TrackerManager::LogEventML(ML_EVENT_TYPE eventName) {
    OnLive([&](Tracker& tracker) { tracker.LogEventML(eventName); });
}

void TrackerManager::LogEventML(std::string_view eventName) {
    OnLive([&](Tracker& tracker) { tracker.LogEventML(eventName); });
}

void TrackerManager::LogEventFirebase(std::string_view log) {
    OnLive([&](Tracker& tracker) { tracker.LogEventFirebase(log); });
}

TrackerManager::CallbackId TrackerManager::AddOnFirebaseReady(Callback callback) {
    // Stays 0, the refused id, when there is no tracker to register with.
    CallbackId id = 0;
    OnLive([&](Tracker& tracker) { id = tracker.AddOnFirebaseReady(std::move(callback)); });
    return id;
}

bool TrackerManager::RemoveOnFirebaseReady(CallbackId id) {
    bool removed = false;
    OnLive([&](Tracker& tracker) { removed = tracker.RemoveOnFirebaseReady(id); });
    return removed;
}

void TrackerManager::NotifyFirebaseReadyEvent() {
    OnLive([](Tracker& tracker) { tracker.NotifyFirebaseReadyEvent(); });
}

}  // namespace boltwise
