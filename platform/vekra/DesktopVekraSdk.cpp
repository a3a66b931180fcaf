// The Vekra plug-in classes on the desktop, as house ads.
#include "platform/vekra/DesktopVekraSdk.h"

#include <optional>
#include <utility>

#include "platform/vekra/VekraSdk.h"

namespace platform {

namespace {

using Proxy = std::shared_ptr<JavaProxy>;
using Object = std::shared_ptr<JavaObject>;

// Used for wrong arguments as well as unknown names, since Java finds a method by its name and
// argument types together.
engine::Error NoSuchMethod(const std::string& className, const std::string& method,
                           const JavaArgs& args) {
    return engine::Error{"java.lang.NoSuchMethodError: " +
                         DescribeJavaCall(className, method, args)};
}

// Checks both the argument and the object inside it for null before asking for the class name.
bool IsActivity(const JavaArgs& args, std::size_t index) {
    auto* activity = JavaArg<Object>(args, index);
    return activity && *activity && (*activity)->ClassName() == vekra::kActivityClass;
}

// Gives null for a missing argument, a null proxy or another interface, so callers need a single
// test to refuse the call.
Proxy ListenerArg(const JavaArgs& args, std::size_t index, const char* interfaceName) {
    auto* proxy = JavaArg<Proxy>(args, index);
    return proxy && *proxy && (*proxy)->InterfaceName() == interfaceName ? *proxy : nullptr;
}

/// Load and the loaded ad, shared by both plug-ins.
class DesktopPluginAd : public JavaObject, public std::enable_shared_from_this<DesktopPluginAd> {
public:
    DesktopPluginAd(const char* className, DesktopVekraSdk& sdk, const bool& initialized,
                    double revenue)
        : JavaObject(className), sdk_(sdk), initialized_(initialized), revenue_(revenue) {}

protected:
    // Expects activity, ad unit id and listener. Returning a value means only that the load has
    // begun; the outcome reaches the listener after the configured latency.
    engine::Expected<JavaValue> Load(const JavaArgs& args) {
        auto* adUnitId = JavaArg<std::string>(args, 1);
        auto listener = ListenerArg(args, 2, vekra::kLoadListenerInterface);
        if (args.size() != 3 || !IsActivity(args, 0) || !adUnitId || !listener) {
            return NoSuchMethod(ClassName(), "load", args);
        }
        // The waiting load does not keep the plug-in object alive: once that is destroyed, the
        // listener hears nothing. shared_from_this requires the object to be owned by a
        // shared_ptr, as the registered constructors arrange.
        std::weak_ptr<DesktopPluginAd> weak = shared_from_this();
        // Copied because `args` belongs to the caller and may be gone when the timer fires.
        const std::string id = *adUnitId;
        sdk_.House().After(sdk_.House().Settings().loadLatencySeconds, [weak, id, listener] {
            if (auto self = weak.lock()) {
                self->FinishLoad(id, listener);
            }
        });
        return JavaValue{};
    }

    // Conditions are judged when the latency is over, not when load was called, so an init during
    // the wait still counts. A missing init is reported ahead of a missing fill.
    void FinishLoad(const std::string& adUnitId, const Proxy& listener) {
        if (!initialized_) {
            listener->Invoke("onAdFailedToLoad", {1, std::string("Vekra SDK not initialised")});
            return;
        }
        if (adUnitId.empty() || sdk_.Settings().noFillAdUnits.contains(adUnitId)) {
            listener->Invoke("onAdFailedToLoad", {3, std::string("No fill")});
            return;
        }
        // There is one slot: a second successful load replaces the first, while a failed load
        // leaves an ad loaded earlier in place.
        loaded_ = adUnitId;
        listener->Invoke("onAdLoaded", {adUnitId, sdk_.Settings().networkName, revenue_});
    }

    void Paid(const Proxy& listener, const std::string& adUnitId) {
        // The count belongs to this object, so its shows are "house-1", "house-2" and so on, and
        // another plug-in object starts again at 1.
        listener->Invoke("onAdRevenuePaidEvent", {adUnitId, "house-" + std::to_string(++shows_),
                                                  sdk_.Settings().networkName, revenue_});
    }

    DesktopVekraSdk& sdk_;
    // A reference to the SDK's own flag, so an ad object created before init sees it change. The
    // SDK must outlive the object.
    const bool& initialized_;
    // Taken from the settings at construction, unlike the network name, which is read at each
    // event.
    double revenue_;
    std::optional<std::string> loaded_;
    int shows_ = 0;
};

// Each show uses up the loaded ad, so load must succeed again before the next one.
class DesktopInterstitialPlugin final : public DesktopPluginAd {
public:
    DesktopInterstitialPlugin(DesktopVekraSdk& sdk, const bool& initialized)
        : DesktopPluginAd(vekra::kInterstitialPluginClass, sdk, initialized,
                          sdk.Settings().interstitialRevenue) {}

    engine::Expected<JavaValue> Call(const std::string& method, const JavaArgs& args) override {
        if (method == "load") {
            return Load(args);
        }
        if (method == "show") {
            auto listener = ListenerArg(args, 1, vekra::kShowListenerInterface);
            if (args.size() != 2 || !IsActivity(args, 0) || !listener) {
                return NoSuchMethod(ClassName(), method, args);
            }
            Show(listener);
            return JavaValue{};
        }
        return NoSuchMethod(ClassName(), method, args);
    }

private:
    void Show(const Proxy& listener) {
        if (!loaded_) {
            // With nothing loaded, the failure goes to the listener through the house timer with
            // zero delay; the show call itself still succeeds.
            sdk_.House().After(0, [listener] { listener->Invoke("onAdFailedToDisplayEvent", {}); });
            return;
        }
        // The slot is emptied before presenting, so the ad is spent even if Present refuses it.
        // After one load, a second show finds nothing.
        const std::string adUnitId = *std::exchange(loaded_, std::nullopt);
        std::weak_ptr<DesktopPluginAd> weak = shared_from_this();
        HouseAdHooks hooks;
        // If the plug-in object is gone when the ad appears, neither event is sent; the payment
        // needs its show count. The other hooks hold just the listener and work without the
        // object.
        hooks.onShown = [this, weak, listener, adUnitId] {
            if (weak.lock()) {
                listener->Invoke("onAdShowed", {});
                Paid(listener, adUnitId);
            }
        };
        hooks.onClicked = [listener] { listener->Invoke("onAdClicked", {}); };
        hooks.onClosed = [listener] { listener->Invoke("onHiddenEvent", {}); };
        hooks.onFailedToShow = [listener] { listener->Invoke("onAdFailedToDisplayEvent", {}); };
        // Present can refuse at once, and the listener is then told directly.
        if (!sdk_.House().Present("Vekra", HouseAdFormat::Interstitial, adUnitId, "",
                                  std::move(hooks))) {
            listener->Invoke("onAdFailedToDisplayEvent", {});
        }
    }
};

// Shows one banner at a time for a given number of seconds. `bannerId_` is the whole state: 0
// means no banner, and the show, hide, timer and destructor paths all go by it.
class DesktopBannerPlugin final : public DesktopPluginAd {
public:
    DesktopBannerPlugin(DesktopVekraSdk& sdk, const bool& initialized)
        : DesktopPluginAd(vekra::kBannerPluginClass, sdk, initialized,
                          sdk.Settings().bannerRevenue) {}
    // Takes the banner down with its owner, without an event to the listener.
    ~DesktopBannerPlugin() override { RemoveBanner(); }

    engine::Expected<JavaValue> Call(const std::string& method, const JavaArgs& args) override {
        if (method == "load") {
            return Load(args);
        }
        if (method == "show") {
            auto* seconds = JavaArg<int>(args, 1);
            auto listener = ListenerArg(args, 2, vekra::kShowListenerInterface);
            if (args.size() != 3 || !IsActivity(args, 0) || !seconds || !listener) {
                return NoSuchMethod(ClassName(), method, args);
            }
            Show(*seconds, listener);
            return JavaValue{};
        }
        // Does nothing when no banner is up. The listener gets no onHiddenEvent from this path,
        // only from the timer.
        if (method == "hide" && args.empty()) {
            RemoveBanner();
            return JavaValue{};
        }
        return NoSuchMethod(ClassName(), method, args);
    }

private:
    void Show(int seconds, const Proxy& listener) {
        // While a banner is up, another show is ignored without an event, and a newly loaded ad
        // stays in its slot for later.
        if (bannerId_ != 0) {
            return;
        }
        if (!loaded_) {
            sdk_.House().After(0, [listener] { listener->Invoke("onAdFailedToDisplayEvent", {}); });
            return;
        }
        const std::string adUnitId = *std::exchange(loaded_, std::nullopt);
        HouseBannerHooks hooks;
        hooks.onClicked = [listener] { listener->Invoke("onAdClicked", {}); };
        bannerId_ = sdk_.House().AddBanner("Vekra", adUnitId, 320, 50, false, std::move(hooks));
        sdk_.House().SetBannerLoaded(bannerId_, true);
        sdk_.House().SetBannerVisible(bannerId_, true);
        listener->Invoke("onAdShowed", {});
        Paid(listener, adUnitId);
        // The timer remembers which banner it was set for. If banner 4 is shown for 30 seconds,
        // hidden after 10 and followed by banner 5, the first timer finds 5 instead of 4 and
        // leaves it alone. This relies on ids not being reused.
        const int shownAs = bannerId_;
        std::weak_ptr<DesktopPluginAd> weak = shared_from_this();
        sdk_.House().After(seconds, [this, weak, shownAs, listener] {
            if (weak.lock() && bannerId_ == shownAs) {
                // Clearing the id before the event lets a listener call show again from
                // onHiddenEvent without being ignored.
                RemoveBanner();
                listener->Invoke("onHiddenEvent", {});
            }
        });
    }
    void RemoveBanner() {
        if (bannerId_ != 0) {
            sdk_.House().RemoveBanner(bannerId_);
            bannerId_ = 0;
        }
    }

    int bannerId_ = 0;
};

}  // namespace

// Binds the plug-in classes to the bridge by name. The bound functions hold `this`, so the SDK
// object must stay in place for as long as the bridge can call them.
DesktopVekraSdk::DesktopVekraSdk(DesktopJavaBridge& bridge, HouseAds& houseAds,
                                 DesktopVekraSettings settings)
    : houseAds_(houseAds), settings_(std::move(settings)) {
    bridge.RegisterStatic(vekra::kPluginClass, "init",
                          [this](const JavaArgs& args) -> engine::Expected<JavaValue> {
                              auto* application = JavaArg<Object>(args, 0);
                              // Takes exactly one argument, an application object; passing the
                              // activity itself is refused.
                              if (args.size() != 1 || !application || !*application ||
                                  (*application)->ClassName() != vekra::kApplicationClass) {
                                  return NoSuchMethod(vekra::kPluginClass, "init", args);
                              }
                              // Reaches existing ad objects too, as they refer to this flag;
                              // calling init again changes nothing.
                              initialized_ = true;
                              return JavaValue{};
                          });
    bridge.RegisterClass(
        vekra::kInterstitialPluginClass, [this](const JavaArgs& args) -> engine::Expected<Object> {
            if (!args.empty()) {
                return NoSuchMethod(vekra::kInterstitialPluginClass, "<init>", args);
            }
            // make_shared is needed here, as loading and showing call shared_from_this.
            return Object{std::make_shared<DesktopInterstitialPlugin>(*this, initialized_)};
        });
    bridge.RegisterClass(
        vekra::kBannerPluginClass, [this](const JavaArgs& args) -> engine::Expected<Object> {
            if (!args.empty()) {
                return NoSuchMethod(vekra::kBannerPluginClass, "<init>", args);
            }
            return Object{std::make_shared<DesktopBannerPlugin>(*this, initialized_)};
        });
}

}  // namespace platform
