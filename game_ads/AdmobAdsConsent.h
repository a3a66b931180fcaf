// The game's consent step on Google's User Messaging Platform: refresh the consent
// information, show the form when one is required, and once ads may be requested tell MAX
// and run the hooked callback once.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "InAppAdvertising/IConsent.h"
#include "engine/LifetimeToken.h"
#include "platform/admob/UserMessagingPlatform.h"

namespace engine {
class Device;
}

namespace platform {
class MaxSdk;
class MobileAds;
}  // namespace platform

namespace boltwise {

class AdmobAdsConsent final : public IConsent {
public:
    struct Services {
        platform::UserMessagingPlatform& ump;
        platform::MobileAds& mobileAds;
        /// None when the build has no MAX network.
        platform::MaxSdk* maxSdk;
        const engine::Device& device;
    };

    explicit AdmobAdsConsent(Services services) : services_(services) {}

    /// A consent procedure is running.
    bool checking = false;

    bool CanRequestAds() override;
    /// Nothing while a procedure runs or without internet; otherwise starts one.
    void Initialization() override;
    void HookCallback(std::function<void()> callback) override;

private:
    void AfterUpdate(std::optional<platform::FormError> error);
    void Finish(std::optional<platform::FormError> error);

    Services services_;
    std::function<void()> hooked_;
    engine::LifetimeToken lifetime_;
};

}  // namespace boltwise
