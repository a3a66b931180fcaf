// Vekra loads and their Java load listener.
#include "InAppAdvertising/networks/Vekra/VekraAdsLoadAbstract.h"

#include "InAppAdvertising/networks/Vekra/VekraAdsShowAbstract.h"
#include "InAppAdvertising/networks/Vekra/VekraNetworkManager.h"
#include "platform/vekra/VekraSdk.h"

namespace boltwise {

namespace {

// Sends Vekra loads over the Java bridge and turns the answers into calls on the show adapter.
// Load makes a new listener for each request; Invoke receives the Java call, and the wrapped
// callbacks carry it to the main thread, where OnAdFailedToLoad or OnAdLoaded informs the adapter.
// A call the bridge refuses joins the same failure path. `retryAttempt` is shared with the
// adapter, and an accepted load resets it here.
class VekraAdLoadListener final : public platform::JavaProxy {
public:
    using Failed = std::function<void()>;
    using Loaded = std::function<void(std::string, std::string, double)>;

    VekraAdLoadListener(Failed failed, Loaded loaded)
        : JavaProxy(platform::vekra::kLoadListenerInterface),
          failed_(std::move(failed)),
          loaded_(std::move(loaded)) {}

    // Java methods are told apart by name; an unknown name does nothing, and every call returns an
    // empty value.
    platform::JavaValue Invoke(const std::string& method, const platform::JavaArgs& args) override {
        if (method == "onAdFailedToLoad") {
            // The error code and message are not used: a failure is a failure.
            failed_();
        } else if (method == "onAdLoaded") {
            // A null argument pointer becomes empty text or 0, so the ad still counts as loaded
            // when a detail is absent.
            const auto* adUnitId = platform::JavaArg<std::string>(args, 0);
            const auto* network = platform::JavaArg<std::string>(args, 1);
            const auto* revenue = platform::JavaArg<double>(args, 2);
            loaded_(adUnitId ? *adUnitId : "", network ? *network : "", revenue ? *revenue : 0);
        }
        return {};
    }

private:
    Failed failed_;
    Loaded loaded_;
};

}  // namespace

VekraAdsLoadAbstract::VekraAdsLoadAbstract(VekraNetworkManager& manager,
                                           VekraAdsShowAbstract& adapter)
    : adPlatform(manager.adPlatform), manager_(manager), adapter_(adapter) {}

// Both callbacks watch `relay_`, so an answer that comes after this loader is destroyed is dropped
// before `this` is used.
std::shared_ptr<platform::JavaProxy> VekraAdsLoadAbstract::NewLoadListener() {
    return std::make_shared<VekraAdLoadListener>(
        relay_.Wrap<>(MainThreadRelay::Dispatcher("VekraAdFailedToLoad"),
                      [this] { OnAdFailedToLoad(); }),
        relay_.Wrap<std::string, std::string, double>(
            MainThreadRelay::Dispatcher("VekraAdLoaded"),
            [this](const std::string& adUnitId, const std::string& network, double revenue) {
                OnAdLoaded(adUnitId, network, revenue);
            }));
}

void VekraAdsLoadAbstract::Load() {
    auto sent =
        manager_.CallPlugin(Plugin(), "load", {manager_.activity, AdUnitId(), NewLoadListener()});
    if (!sent) {
        // Posted rather than called directly, so the adapter's failure handling starts after Load
        // has returned, just as with an answer from the SDK.
        MainThreadDispatcher::RunOnMainThread(relay_.Guard<>([this] { OnAdFailedToLoad(); }),
                                              "VekraAdFailedToLoad");
    }
}

void VekraAdsLoadAbstract::OnAdFailedToLoad() {
    adapter_.OnLoadFailed();
}

void VekraAdsLoadAbstract::OnAdLoaded(const std::string&, const std::string&, double revenue) {
    // Stored before the adapter hears of the load, so whatever it does on success sees the new
    // figure. This happens even for an answer it was not waiting for.
    StoreRevenue(revenue);
    // An answer the adapter was not waiting for leaves its back-off as it is.
    if (adapter_.OnLoadSucceeded()) {
        // After three failures in a row the count is 3; an accepted load makes it 0, so the next
        // failure is counted as the first again.
        retryAttempt = 0;
    }
}

}  // namespace boltwise
