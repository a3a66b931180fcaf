// The loading half of a Vekra format: calls "load" on the format's plug-in object with a new
// VekraAdLoadListener and hands the SDK's answer to the show adapter on the main thread.
#pragma once

#include <memory>
#include <string>

#include "InAppAdvertising/networks/MainThreadRelay.h"
#include "platform/vekra/JavaBridge.h"

namespace boltwise {

class VekraAdsShowAbstract;
class VekraNetworkManager;

class VekraAdsLoadAbstract {
public:
    VekraAdsLoadAbstract(VekraNetworkManager& manager, VekraAdsShowAbstract& adapter);
    virtual ~VekraAdsLoadAbstract() = default;
    VekraAdsLoadAbstract(const VekraAdsLoadAbstract&) = delete;
    VekraAdsLoadAbstract& operator=(const VekraAdsLoadAbstract&) = delete;

    /// Consecutive failed loads.
    int retryAttempt = 0;
    std::string adPlatform;

    /// Sends the load; a call the bridge refuses counts as a failed load.
    void Load();
    void OnAdFailedToLoad();
    void OnAdLoaded(const std::string& adUnitId, const std::string& networkName, double revenue);

protected:
    virtual std::shared_ptr<platform::JavaObject> Plugin() const = 0;
    virtual std::string AdUnitId() const = 0;
    /// Keeps the revenue of the ad just loaded for price mode.
    virtual void StoreRevenue(double revenue) = 0;

    VekraNetworkManager& manager_;

private:
    std::shared_ptr<platform::JavaProxy> NewLoadListener();

    VekraAdsShowAbstract& adapter_;
    MainThreadRelay relay_;
};

}  // namespace boltwise
