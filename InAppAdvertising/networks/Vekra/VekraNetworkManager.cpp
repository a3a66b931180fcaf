// The Vekra network manager.
#include "InAppAdvertising/networks/Vekra/VekraNetworkManager.h"

#include "InAppAdvertising/networks/Vekra/VekraBannerAds.h"
#include "InAppAdvertising/networks/Vekra/VekraInterstitialAds.h"
#include "engine/Log.h"
#include "platform/vekra/VekraSdk.h"

namespace boltwise {

namespace {
// As for MAX: the process-wide revenues start afresh once no Vekra manager is left.
int liveManagers = 0;
}  // namespace

double VekraNetworkManager::revenueInter = 0;
double VekraNetworkManager::revenueBanner = 0;

// Counts this manager as live; the count decides in the destructor when the shared revenues are
// cleared.
VekraNetworkManager::VekraNetworkManager(platform::JavaBridge& bridge, std::string templatePlatform)
    : AdsNetworkManager(std::move(templatePlatform)), bridge_(bridge) {
    ++liveManagers;
}

// Drops both adapters first, while the manager they refer to still has all its members. The
// revenues are static, so they are cleared only when the count falls to 0: with two managers
// alive, destroying one leaves 1 and keeps both values.
VekraNetworkManager::~VekraNetworkManager() {
    interstitialAds.reset();
    banner.reset();
    if (--liveManagers == 0) {
        revenueInter = 0;
        revenueBanner = 0;
    }
}

// The event is built on the first call, so subscribing does not depend on the order in which
// statics are initialised.
OnVqAdsRevenue& VekraNetworkManager::OnAdsRevenue() {
    static OnVqAdsRevenue event;
    return event;
}

// Takes only the first interstitial id, and an empty list keeps the id held so far. The banner id
// is overwritten every time, even by an empty one. The unnamed parameters are ignored.
void VekraNetworkManager::GetIDsADS(const std::vector<std::string>& idInter, const std::string&,
                                    const std::string& idBanner, const std::string&,
                                    const std::string&, bool) {
    if (!idInter.empty()) {
        idVQInter = idInter.front();
    }
    idVQBanner = idBanner;
}

// Returns null after logging when the bridge cannot create the object. Initialization carries on
// regardless, and CallPlugin turns the null into an error at the time of use.
std::shared_ptr<platform::JavaObject> VekraNetworkManager::NewPlugin(const char* className) {
    auto plugin = bridge_.NewObject(className, {});
    if (!plugin) {
        engine::Log::Error(std::string("Vekra: ") + plugin.error());
        return nullptr;
    }
    return plugin.value();
}

engine::Status VekraNetworkManager::CallPlugin(const std::shared_ptr<platform::JavaObject>& plugin,
                                               const std::string& method,
                                               const platform::JavaArgs& args) {
    if (!plugin) {
        return engine::Error{"the Vekra plug-in object does not exist"};
    }
    auto result = plugin->Call(method, args);
    if (!result) {
        engine::Log::Error("Vekra: " + result.error());
        return engine::Error{result.error()};
    }
    return engine::Status::Ok();
}

// The flag is set before any work, so a second call returns at once and failed steps are not tried
// again. Failures on the way are not fatal: the adapters are still created.
void VekraNetworkManager::Initialization() {
    if (isInitialization) {
        return;
    }
    isInitialization = true;
    activity = platform::CurrentActivity(bridge_);
    controller = platform::vekra::kPluginClass;
    vekraBannerAds = NewPlugin(platform::vekra::kBannerPluginClass);
    vekraInterAds = NewPlugin(platform::vekra::kInterstitialPluginClass);
    // Stays a default value when there is no activity or getApplication fails; init is called with
    // it all the same.
    platform::JavaValue application;
    if (activity) {
        if (auto got = activity->Call("getApplication", {}); got) {
            application = got.value();
        }
    }
    if (auto init = bridge_.CallStatic(controller, "init", {application}); !init) {
        engine::Log::Error("Vekra: " + init.error());
    }
    // Says the SDK was asked to start, as every start does: news, not a fault.
    engine::Log::Info("init vekraADs");
    // The SDK needs no completion: its adapters start loading a second from now regardless.
    if (useInterstitialAds) {
        // Created after the plug-in objects and the init call, since the adapters' loads go
        // through those objects.
        interstitialAds = std::make_unique<VekraInterstitialAds>(*this);
    }
    // A negative rank means that no banner is created, and ShowBanner then answers false.
    if (bannerPriority >= 0) {
        banner = std::make_unique<VekraBannerAds>(*this, bannerPriority);
    }
}

// Counts only the interstitial; a visible banner does not make this true. Before Initialization
// there is no adapter, so the answer is false.
bool VekraNetworkManager::IsAdsShowing() {
    return interstitialAds && interstitialAds->IsShowing();
}

bool VekraNetworkManager::ShowInterstitialAds(Callback callback, const std::string& adsPosition) {
    return ShowFullScreen(interstitialAds.get(), AdFormat::Interstitial, std::move(callback),
                          nullptr, adsPosition);
}

bool VekraNetworkManager::ShowBanner(int priority) {
    return banner ? banner->ShowBanner(priority) : false;
}

void VekraNetworkManager::HideBanner() {
    if (banner) {
        banner->HideBanner();
    }
}

void VekraNetworkManager::FillGUIContent(LabelContent& labelContent, int rowIndex) {
    labelContent.Set(rowIndex, 0, adPlatform);
    labelContent.Set(rowIndex, 1, "");
    labelContent.Set(rowIndex, 2, Cell(interstitialAds.get()));
    labelContent.Set(rowIndex, 3, "");
    labelContent.Set(rowIndex, 4, Cell(banner.get()));
}

}  // namespace boltwise
