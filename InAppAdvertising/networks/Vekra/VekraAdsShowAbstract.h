// What the two Vekra show adapters share: the answers their loader hands them, and the
// show-listener methods the SDK calls through a VekraAdShowListener made for each show.
#pragma once

#include <memory>
#include <string>

#include "InAppAdvertising/networks/MainThreadRelay.h"
#include "platform/vekra/JavaBridge.h"

namespace boltwise {

class VekraAdsShowAbstract {
public:
    virtual ~VekraAdsShowAbstract() = default;

    /// The loader's answers, on the main thread. OnLoadSucceeded is false when the adapter
    /// was not waiting for a load.
    virtual bool OnLoadSucceeded() = 0;
    virtual void OnLoadFailed() = 0;

    /// VekraAdShowListener, on the main thread.
    virtual void OnAdFailedToDisplayEvent() = 0;
    virtual void OnHiddenEvent() = 0;
    virtual void OnAdClicked() = 0;
    virtual void OnAdShowed() {}
    /// Where the SDK reports it; `placement` is the one of the show the listener was made for.
    virtual void OnAdRevenuePaidEvent(const std::string& adUnit, const std::string& adId,
                                      const std::string& networkName, double revenue,
                                      const std::string& placement) = 0;

protected:
    /// A new listener for one show; every method but the revenue one is re-posted to the
    /// main thread, and none reaches this adapter once it is gone.
    std::shared_ptr<platform::JavaProxy> NewShowListener(std::string placement);

    MainThreadRelay showRelay_;
};

}  // namespace boltwise
