// The parts of a network manager that every network shares.
#include "InAppAdvertising/AdsNetworkManager.h"

#include <cassert>

#include "InAppAdvertising/AdDisplayFailContent.h"
#include "InAppAdvertising/AdsLogLine.h"
#include "InAppAdvertising/AdsNetworkHost.h"
#include "InAppAdvertising/FullScreenAdsAdapter.h"
#include "InAppAdvertising/IAATableGUI.h"
#include "InAppAdvertising/InAppAdvertisingEvent.h"

namespace boltwise {

// Holds the show and reporting steps shared by the network managers. ShowFullScreen asks the
// adapter to start its ad and, when that is refused, logs the refusal and raises the display-fail
// event through Tracking. That path needs an attached host for the format's text.
AdsNetworkHost& AdsNetworkManager::Host() const {
    assert(host_ != nullptr && "the controller installs a manager before using it");
    return *host_;
}

void AdsNetworkManager::Tracking(const std::string& adFormat, const std::string& placement) {
    InAppAdvertisingEvent::OnAdsDisplayFail().RaiseWith([&] {
        AdDisplayFailContent content;
        // The ad source, unit name and mediation error stay empty, since no loaded ad stands
        // behind this report.
        content.adFormat = adFormat;
        content.adPlatform = adPlatform;
        content.networkErrorInfo = kAdNotReady;
        content.placement = placement;
        return content;
    });
}

bool AdsNetworkManager::ShowFullScreen(FullScreenAdsAdapter* adapter, AdFormat format,
                                       Callback callback, Callback reward,
                                       const std::string& adsPosition) {
    if (adapter == nullptr) {
        return false;
    }
    // Both callbacks are handed over here, so code after a refusal must not use them.
    if (adapter->ShowAds(std::move(callback), std::move(reward), adsPosition)) {
        return true;
    }
    IAATableGUI::Log(
        adslog::Line(adPlatform, adslog::FormatName(format), "not ready", adsPosition));
    Tracking(Host().AdFormatText(format), adsPosition);
    return false;
}

std::string AdsNetworkManager::Cell(const AdsAdapter* adapter) {
    return adapter ? adapter->StatusCell() : std::string();
}

}  // namespace boltwise
