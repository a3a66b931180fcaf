// Keeps the Facebook SDK initialised, reports app activation at start and on every return to
// the foreground, and logs named app events.
#pragma once

#include <memory>
#include <string_view>

namespace engine {
class Scheduler;
}

namespace platform {
class FacebookSdk;
}

namespace boltwise {

class FacebookEventManager {
public:
    /// The world's, set and cleared by the world.
    static FacebookEventManager* instance;

    /// Activates the app, initialising the SDK first when needed.
    FacebookEventManager(platform::FacebookSdk& sdk, engine::Scheduler& scheduler);
    ~FacebookEventManager();
    FacebookEventManager(const FacebookEventManager&) = delete;
    FacebookEventManager& operator=(const FacebookEventManager&) = delete;

    /// `pauseStatus` false: the app is back in the foreground.
    void OnApplicationPause(bool pauseStatus);
    /// Nothing when the SDK is not initialised; `ltv` > 0 is the value to sum.
    void LogEventFacebook(std::string_view eventName, double ltv);

private:
    /// Initialises the SDK and, on the main thread once done, activates the app if it worked.
    void InitThenActivate(bool logFailure);

    platform::FacebookSdk& sdk_;
    engine::Scheduler& scheduler_;
    std::shared_ptr<FacebookEventManager*> self_;
};

}  // namespace boltwise
