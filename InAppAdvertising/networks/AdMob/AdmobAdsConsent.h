// The game's consent step on Google's User Messaging Platform: gathers consent once the
// device is online, then tells AdMob and MAX and lets the controller initialise the networks.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "InAppAdvertising/IConsent.h"
#include "platform/admob/GoogleMobileAds.h"
#include "platform/admob/UserMessagingPlatform.h"
#include "platform/applovin/MaxSdk.h"

namespace engine {
class Device;
}

namespace boltwise {

class AdmobAdsConsent final : public IConsent {
public:
    /// `maxSdk` may be none when the build has no MAX network.
    AdmobAdsConsent(platform::UserMessagingPlatform& ump, platform::MobileAds& mobileAds,
                    platform::MaxSdk* maxSdk, const engine::Device& device);

    /// A consent procedure is running.
    bool checking = false;

    bool CanRequestAds() override;
    void Initialization() override;
    void HookCallback(std::function<void()> callback) override;

private:
    void Gather();
    void Finish(const std::optional<std::string>& error);

    platform::UserMessagingPlatform& ump_;
    platform::MobileAds& mobileAds_;
    platform::MaxSdk* maxSdk_;
    const engine::Device& device_;
    std::function<void()> callback_;
};

}  // namespace boltwise
