// Facebook calls as JSON lines.
#include "platform/facebook/DesktopFacebookSdk.h"

#include <string>

namespace platform {

// Turns activations and events into JSON entries for the shared log, while Init calls back on the
// caller's thread before it returns.
void DesktopFacebookSdk::Init(std::function<void()> onInitComplete) {
    // Set before the callback runs, so IsInitialized already reads true inside it.
    initialized_.store(true);
    if (onInitComplete) {
        onInitComplete();
    }
}

void DesktopFacebookSdk::ActivateApp() {
    engine::Json entry;
    entry["sdk"] = "facebook";
    entry["activate_app"] = true;
    (void)log_.Append(std::move(entry));
}

void DesktopFacebookSdk::LogAppEvent(std::string_view eventName, std::optional<double> valueToSum) {
    engine::Json entry;
    entry["sdk"] = "facebook";
    entry["name"] = std::string(eventName);
    // A value of 0 is still written; the key is left out only when no value was given.
    if (valueToSum) {
        entry["value_to_sum"] = *valueToSum;
    }
    (void)log_.Append(std::move(entry));
}

}  // namespace platform
