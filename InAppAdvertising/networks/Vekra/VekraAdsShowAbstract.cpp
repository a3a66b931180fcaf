// The Java show listener of the Vekra adapters.
#include "InAppAdvertising/networks/Vekra/VekraAdsShowAbstract.h"

#include "platform/vekra/VekraSdk.h"

namespace boltwise {

namespace {

// Turns Vekra's Java show callbacks into calls on a show adapter. NewShowListener builds a
// listener for one show and gives it five callbacks bound to the adapter; Invoke picks one by the
// Java method name. Four of them hop to the main thread, while revenue is delivered directly on
// the calling thread together with the placement fixed when the listener was made.
class VekraAdShowListener final : public platform::JavaProxy {
public:
    using Notify = std::function<void()>;
    using Revenue =
        std::function<void(const std::string&, const std::string&, const std::string&, double)>;

    VekraAdShowListener(Notify failed, Notify hidden, Notify clicked, Notify showed,
                        Revenue revenue)
        : JavaProxy(platform::vekra::kShowListenerInterface),
          failed_(std::move(failed)),
          hidden_(std::move(hidden)),
          clicked_(std::move(clicked)),
          showed_(std::move(showed)),
          revenue_(std::move(revenue)) {}

    // A method name not listed here is ignored, and every call returns an empty value to Java.
    platform::JavaValue Invoke(const std::string& method, const platform::JavaArgs& args) override {
        if (method == "onAdFailedToDisplayEvent") {
            failed_();
        } else if (method == "onHiddenEvent") {
            hidden_();
        } else if (method == "onAdClicked") {
            clicked_();
        } else if (method == "onAdShowed") {
            showed_();
        } else if (method == "onAdRevenuePaidEvent") {
            // Arguments are read by position. One that comes back null turns into empty text or 0,
            // so the revenue callback still runs.
            const auto* adUnit = platform::JavaArg<std::string>(args, 0);
            const auto* adId = platform::JavaArg<std::string>(args, 1);
            const auto* network = platform::JavaArg<std::string>(args, 2);
            const auto* revenue = platform::JavaArg<double>(args, 3);
            revenue_(adUnit ? *adUnit : "", adId ? *adId : "", network ? *network : "",
                     revenue ? *revenue : 0);
        }
        return {};
    }

private:
    Notify failed_, hidden_, clicked_, showed_;
    Revenue revenue_;
};

}  // namespace

// The placement is copied into the listener. If a show at "shop" is followed by one at "menu",
// late revenue from the first still reports "shop".
std::shared_ptr<platform::JavaProxy> VekraAdsShowAbstract::NewShowListener(std::string placement) {
    auto post = [](const char* name) { return MainThreadRelay::Dispatcher(name); };
    // The first four arguments share one type, so their order must match the constructor's:
    // failed, hidden, clicked, showed. A swap would compile and send events to the wrong handler.
    return std::make_shared<VekraAdShowListener>(
        showRelay_.Wrap<>(post("VekraAdFailedToDisplay"), [this] { OnAdFailedToDisplayEvent(); }),
        showRelay_.Wrap<>(post("VekraHidden"), [this] { OnHiddenEvent(); }),
        showRelay_.Wrap<>(post("VekraClicked"), [this] { OnAdClicked(); }),
        showRelay_.Wrap<>(post("VekraShowed"), [this] { OnAdShowed(); }),
        showRelay_.Guard<const std::string&, const std::string&, const std::string&, double>(
            [this, placement](const std::string& adUnit, const std::string& adId,
                              const std::string& network, double revenue) {
                // Reached through Guard, not Wrap, so an override runs on the SDK's thread and
                // must touch only what can be used from there.
                OnAdRevenuePaidEvent(adUnit, adId, network, revenue, placement);
            }));
}

}  // namespace boltwise
