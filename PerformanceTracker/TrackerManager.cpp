// The dispatcher's state: readiness, the services, and the ready-callback list, which is an
// immutable vector swapped in by compare-and-swap so any thread may register.
#include "PerformanceTracker/TrackerManager.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <memory>
#include <vector>

#include "PerformanceTracker/Milestones.h"
#include "engine/Device.h"
#include "platform/firebase/FirebaseAnalytics.h"

namespace boltwise {
namespace {

struct CallbackEntry {
    TrackerManager::CallbackId id;
    TrackerManager::Callback callback;
};

// Never changed once published: a writer copies it, edits the copy and swaps the pointer, so a
// reader holding the old list is undisturbed.
struct CallbackList {
    std::vector<CallbackEntry> entries;
    /// Set once readiness has been announced: nothing more will ever be called.
    bool closed = false;
};

using ListPtr = std::shared_ptr<const CallbackList>;

// A local static is built on first use, so registration works even during another file's static
// initialization. The pointer is shared between threads and must be reached through the atomic
// functions.
ListPtr& Callbacks() {
    static ListPtr list = std::make_shared<const CallbackList>();
    return list;
}

std::atomic<TrackerManager::CallbackId>& NextId() {
    // Starts at 1 because 0 is the answer for a refused registration.
    static std::atomic<TrackerManager::CallbackId> next{1};
    return next;
}

std::atomic<bool>& Ready() {
    static std::atomic<bool> ready{false};
    return ready;
}

// A plain object without synchronization, unlike the list and the ready flag, so Install and
// Uninstall belong where no other thread is reporting.
TrackerServices& CurrentServices() {
    static TrackerServices services;
    return services;
}

/// Replaces the list with `change(current)` until no other thread got in between; `change`
/// returns null to leave the list as it is.
template <typename Change>
bool SwapCallbacks(Change change) {
    ListPtr current = std::atomic_load(&Callbacks());
    while (true) {
        // This may run several times for one call, so `change` must only build a new list from the
        // one it is given.
        ListPtr next = change(*current);
        if (!next) {
            return false;
        }
        // On failure `current` is reloaded with the list now in place, and the next round works
        // from that. The weak form may also fail for no reason, which merely costs another round.
        if (std::atomic_compare_exchange_weak(&Callbacks(), &current, next)) {
            return true;
        }
    }
}

void LogNamed(std::string_view name) {
    if (!Ready().load() || CurrentServices().analytics == nullptr) {
        return;
    }
    CurrentServices().analytics->LogEvent(name);
}

}  // namespace

void TrackerManager::Install(TrackerServices services) {
    CurrentServices() = std::move(services);
    // Registered at installation, so the user id is set before callbacks added later run and log.
    // The lambda reads the services when it runs, since the argument has been moved away by then.
    AddOnFirebaseReady([] {
        const auto& installed = CurrentServices();
        if (installed.analytics != nullptr && installed.device != nullptr) {
            installed.analytics->SetUserId(installed.device->UniqueIdentifier());
        }
    });
}

// NextId is not reset, so an id kept from before cannot match, and remove, a callback registered
// afterwards.
void TrackerManager::Uninstall() {
    CurrentServices() = TrackerServices{};
    Ready().store(false);
    std::atomic_store(&Callbacks(), std::make_shared<const CallbackList>());
}

const TrackerServices& TrackerManager::Services() {
    return CurrentServices();
}

bool TrackerManager::IsReady() {
    return Ready().load();
}

void TrackerManager::LogEvent(const IParametersConvert& eventData) {
    if (!IsReady() || CurrentServices().analytics == nullptr) {
        return;
    }
    std::string eventName;
    const auto parameters = eventData.ToParameters(eventName);
    std::vector<platform::AnalyticsParameter> converted;
    if (parameters) {
        converted.reserve(parameters->size());
        for (const auto& parameter : *parameters) {
            converted.push_back({parameter.name, parameter.value});
        }
    }
    // Reached without parameters too; the event then goes out with an empty list.
    CurrentServices().analytics->LogEvent(eventName, converted);
}

void TrackerManager::SetUserProperties(const IUserPropertiesConvert& eventData) {
    if (!IsReady() || CurrentServices().analytics == nullptr) {
        return;
    }
    std::string name;
    std::string value;
    eventData.ToFirebaseProperties(name, value);
    if (name.empty()) {
        return;
    }
    CurrentServices().analytics->SetUserProperty(name, value);
}

void TrackerManager::LogEventML(ML_EVENT_TYPE eventName) {
    if (const auto name = ML_EVENT_TYPE_To_String(eventName)) {
        LogNamed(*name);
    }
}

void TrackerManager::LogEventML(std::string_view eventName) {
    LogNamed(eventName);
}

void TrackerManager::LogEventFirebase(std::string_view log) {
    LogNamed(log);
}

TrackerManager::CallbackId TrackerManager::AddOnFirebaseReady(Callback callback) {
    // The id is taken before the swap, so a refused registration uses one up: ids are unique but
    // may have gaps.
    const CallbackId id = NextId().fetch_add(1);
    const bool added = SwapCallbacks([&](const CallbackList& current) -> ListPtr {
        if (current.closed) {
            return nullptr;
        }
        auto next = std::make_shared<CallbackList>(current);
        // The callback is copied and not moved, because a lost exchange runs this lambda again and
        // needs it intact.
        next->entries.push_back({id, callback});
        return next;
    });
    return added ? id : 0;
}

bool TrackerManager::RemoveOnFirebaseReady(CallbackId id) {
    return SwapCallbacks([&](const CallbackList& current) -> ListPtr {
        const auto found = std::find_if(current.entries.begin(), current.entries.end(),
                                        [&](const CallbackEntry& entry) { return entry.id == id; });
        if (found == current.entries.end()) {
            return nullptr;
        }
        auto next = std::make_shared<CallbackList>(current);
        // `found` points into the old list and is not valid for the copy, so its distance from the
        // start is applied to the copy.
        next->entries.erase(next->entries.begin() + (found - current.entries.begin()));
        return next;
    });
}

void TrackerManager::NotifyFirebaseReadyEvent() {
    // Set before the callbacks run so that they can log at once; it also means a caller refused by
    // the closed list finds the tracker ready.
    Ready().store(true);
    auto closed = std::make_shared<CallbackList>();
    closed->closed = true;
    // Taking the whole list in one exchange means a callback registered concurrently is
    // either in it (and called) or refused (and never called), never both or neither.
    const ListPtr registered = std::atomic_exchange(&Callbacks(), ListPtr(std::move(closed)));
    // The local pointer keeps this list alive even if a callback changes the registrations. A
    // second notification finds the closed, empty list and calls nothing.
    for (const auto& entry : registered->entries) {
        if (entry.callback) {
            entry.callback();
        }
    }
}

namespace {
std::atomic<bool> trackerAlive{false};
}

Tracker::Tracker(TrackerServices services) {
    // The exchange sets the flag and reports its old value in one step. It stands outside the
    // assert so that it still happens when asserts are compiled out.
    [[maybe_unused]] const bool wasAlive = trackerAlive.exchange(true);
    assert(!wasAlive && "one tracker per process at a time");
    TrackerManager::Install(std::move(services));
}

Tracker::~Tracker() {
    // The state is cleared before the flag is released, so a following tracker cannot have its
    // installation wiped by this one.
    TrackerManager::Uninstall();
    trackerAlive.store(false);
}

void Tracker::LogEvent(const IParametersConvert& eventData) const {
    TrackerManager::LogEvent(eventData);
}

void Tracker::SetUserProperties(const IUserPropertiesConvert& eventData) const {
    TrackerManager::SetUserProperties(eventData);
}

// The milestone returned is not passed on, as storing and sending are finished by then.
void Tracker::OnAppStart(int countSession) const {
    Milestones::OnAppStart(countSession);
}

void Tracker::OnInterstitialShown(int countFullAds) const {
    Milestones::OnInterstitialShown(countFullAds);
}

void Tracker::OnRewardEarned(int countRewardAds) const {
    Milestones::OnRewardEarned(countRewardAds);
}

}  // namespace boltwise
