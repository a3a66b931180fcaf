// Facebook activation and app events.
#include "analytics/FacebookEventManager.h"

#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "platform/facebook/FacebookSdk.h"

namespace boltwise {

FacebookEventManager* FacebookEventManager::instance = nullptr;

// `self_` is a shared cell holding `this`; callbacks keep only a weak reference to it. Only this
// first attempt logs a failed initialisation, while those made on resume stay silent.
FacebookEventManager::FacebookEventManager(platform::FacebookSdk& sdk, engine::Scheduler& scheduler)
    : sdk_(sdk), scheduler_(scheduler), self_(std::make_shared<FacebookEventManager*>(this)) {
    if (sdk_.IsInitialized()) {
        sdk_.ActivateApp();
    } else {
        InitThenActivate(/*logFailure=*/true);
    }
}

// Clearing the cell also covers a callback that has already locked it: the cell then outlives the
// manager, but reads null.
FacebookEventManager::~FacebookEventManager() {
    *self_ = nullptr;
}

void FacebookEventManager::OnApplicationPause(bool pauseStatus) {
    if (pauseStatus) {
        return;
    }
    if (sdk_.IsInitialized()) {
        sdk_.ActivateApp();
    } else {
        InitThenActivate(/*logFailure=*/false);
    }
}

void FacebookEventManager::InitThenActivate(bool logFailure) {
    std::weak_ptr<FacebookEventManager*> weak = self_;
    auto& scheduler = scheduler_;
    sdk_.Init([weak, &scheduler, logFailure] {
        // The SDK's callback only posts. The cell and the SDK's state are checked inside the task,
        // because the manager may be destroyed between the two.
        scheduler.Post([weak, logFailure] {
            const auto self = weak.lock();
            if (!self || *self == nullptr) {
                return;
            }
            FacebookEventManager& manager = **self;
            if (manager.sdk_.IsInitialized()) {
                manager.sdk_.ActivateApp();
            } else if (logFailure) {
                engine::Log::Error("Failed to Initialize the Facebook SDK");
            }
        });
    });
}

// Events logged before the SDK is initialised are dropped, not queued. An `ltv` of 0 or less still
// logs the event, just without a value.
void FacebookEventManager::LogEventFacebook(std::string_view eventName, double ltv) {
    if (!sdk_.IsInitialized()) {
        return;
    }
    if (ltv > 0) {
        sdk_.LogAppEvent(eventName, ltv);
    } else {
        sdk_.LogAppEvent(eventName, std::nullopt);
    }
}

}  // namespace boltwise
