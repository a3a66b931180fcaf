// The SDKs a world is built on, as one bundle of interfaces: the scriptable fakes that tests
// and the ads simulator drive, or the desktop stand-ins that really work.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/Json.h"

#include "platform/adjust/DesktopAdjust.h"
#include "platform/adjust/fake/FakeAdjust.h"
#include "platform/admob/DesktopMobileAds.h"
#include "platform/admob/HouseAds.h"
#include "platform/admob/fake/FakeMobileAds.h"
#include "platform/amazon/DesktopAmazonPublisherServices.h"
#include "platform/amazon/fake/FakeAmazonPublisherServices.h"
#include "platform/applovin/DesktopMaxSdk.h"
#include "platform/applovin/fake/FakeMaxSdk.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/config/BuildConfig.h"
#include "platform/facebook/DesktopFacebookSdk.h"
#include "platform/facebook/fake/FakeFacebookSdk.h"
#include "platform/firebase/AnalyticsLog.h"
#include "platform/firebase/DesktopFirebaseAnalytics.h"
#include "platform/firebase/FirebaseApp.h"
#include "platform/firebase/FirebaseCrashlytics.h"
#include "platform/firebase/FirebaseRemoteConfig.h"
#include "platform/firebase/fake/FakeFirebaseAnalytics.h"
#include "platform/firebase/fake/FakeFirebaseApp.h"
#include "platform/firebase/fake/FakeFirebaseCrashlytics.h"
#include "platform/firebase/fake/FakeFirebaseRemoteConfig.h"
#include "platform/haptics/HeadlessHaptics.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/http/fake/FakeHttpClient.h"
#include "platform/nativeads/DesktopNativeAds.h"
#include "platform/nativeads/fake/FakeNativeAds.h"
#include "platform/notifications/DesktopLocalNotifications.h"
#include "platform/notifications/fake/FakeLocalNotifications.h"
#include "platform/review/DesktopInAppReview.h"
#include "platform/review/fake/FakeInAppReview.h"
#include "platform/vekra/DesktopJavaBridge.h"
#include "platform/vekra/DesktopVekraSdk.h"
#include "platform/vekra/fake/FakeJavaBridge.h"
#include "platform/vekra/fake/FakeVekra.h"
#include "platform/web/DesktopWebBrowser.h"
#include "platform/web/OpenedLog.h"
#include "platform/web/fake/FakeWebBrowser.h"

namespace engine {
class Clock;
}

namespace boltwise {

class FakeSdks;
class DesktopSdks;

/// How a developer tool sets the desktop stand-ins up.
struct DesktopSdkOptions {
    platform::HouseAdsSettings houseAds;
    /// Served as the fetched remote values instead of asking the configured address.
    std::optional<engine::Json> remoteValues;
    /// The device's time zone for the notification schedule, east of UTC; unset, the
    /// machine's.
    std::optional<std::chrono::seconds> utcOffset;
    /// A real sound device (the desktop window's); unset, the headless one plays, silently.
    platform::Audio* audio = nullptr;
};

/// What the world reaches the outside through; every one is set and outlives the world.
struct SdkInterfaces {
    platform::FirebaseApp* firebaseApp = nullptr;
    platform::FirebaseAnalytics* analytics = nullptr;
    platform::FirebaseRemoteConfig* remoteConfig = nullptr;
    platform::FirebaseCrashlytics* crashlytics = nullptr;
    platform::Adjust* adjust = nullptr;
    platform::FacebookSdk* facebook = nullptr;
    platform::HttpClient* http = nullptr;
    platform::MobileAds* mobileAds = nullptr;
    platform::UserMessagingPlatform* ump = nullptr;
    platform::MaxSdk* max = nullptr;
    platform::AmazonPublisherServices* amazon = nullptr;
    /// The Vekra network lives on the far side of this bridge.
    platform::JavaBridge* javaBridge = nullptr;
    platform::Audio* audio = nullptr;
    platform::Haptics* haptics = nullptr;
    platform::LocalNotifications* notifications = nullptr;
    platform::InAppReview* review = nullptr;
    platform::WebBrowser* web = nullptr;
    platform::NativeAds* nativeAds = nullptr;
};

class Sdks {
public:
    virtual ~Sdks() = default;
    Sdks(const Sdks&) = delete;
    Sdks& operator=(const Sdks&) = delete;

    const SdkInterfaces& Interfaces() const { return interfaces_; }
    /// The ids, tokens and addresses of the build; none for the fakes.
    const platform::BuildConfig& Config() const { return config_; }

    /// Every SDK as its scriptable fake; the clock times the headless audio, and `config`
    /// stands for the build's ids and tokens.
    static std::unique_ptr<FakeSdks> Fakes(const engine::Clock& clock,
                                           platform::BuildConfig config = {});
    /// The desktop stand-ins, with the build's configuration read from `resourcesRoot` and
    /// `dataDir`; the analytics log and Crashlytics write into `dataDir`.
    static std::unique_ptr<DesktopSdks> Desktop(const engine::Clock& clock,
                                                const std::filesystem::path& dataDir,
                                                const std::filesystem::path& resourcesRoot,
                                                DesktopSdkOptions options = {});

protected:
    Sdks(SdkInterfaces interfaces, platform::BuildConfig config)
        : interfaces_(interfaces), config_(std::move(config)) {}
    void SetInterfaces(const SdkInterfaces& interfaces) { interfaces_ = interfaces; }

private:
    SdkInterfaces interfaces_;
    platform::BuildConfig config_;
};

/// The fakes, each reachable by its own type so a test or the simulator can script it.
class FakeSdks final : public Sdks {
public:
    FakeSdks(const engine::Clock& clock, platform::BuildConfig config);

    platform::FakeFirebaseApp firebaseApp;
    platform::FakeFirebaseAnalytics analytics;
    platform::FakeFirebaseRemoteConfig remoteConfig;
    platform::FakeFirebaseCrashlytics crashlytics;
    platform::FakeAdjust adjust;
    platform::FakeFacebookSdk facebook;
    platform::FakeHttpClient http;
    platform::FakeMobileAds mobileAds;
    platform::FakeUserMessagingPlatform ump;
    platform::FakeMaxSdk max;
    platform::FakeAmazonPublisherServices amazon;
    platform::FakeJavaBridge javaBridge;
    /// Vekra's Android side, answering through the bridge.
    platform::FakeVekra vekra{javaBridge};
    platform::HeadlessAudio audio;
    platform::HeadlessHaptics haptics;
    platform::FakeLocalNotifications notifications;
    platform::FakeInAppReview review;
    platform::FakeWebBrowser web;
    platform::FakeNativeAds nativeAds;
};

/// The desktop stand-ins: house ads behind every ad network, one analytics log in the data
/// folder, Crashlytics beside it, Remote Config at the configured address, the notification
/// schedule in the data folder, and house native ads.
class DesktopSdks final : public Sdks {
public:
    DesktopSdks(const engine::Clock& clock, const std::filesystem::path& dataDir,
                platform::BuildConfig config, DesktopSdkOptions options = {});
    /// Stops the HTTP worker first, so no answer arrives while the rest goes away.
    ~DesktopSdks() override;

    platform::AnalyticsLog analyticsLog;
    platform::DesktopFirebaseAnalytics analytics;
    platform::DesktopAdjust adjust;
    platform::DesktopFacebookSdk facebook;
    platform::DesktopFirebaseCrashlytics crashlytics;
    platform::DesktopFirebaseApp firebaseApp;
    /// Also for the conversion request; declared before Remote Config, which uses it.
    std::unique_ptr<platform::CurlHttpClient> http;
    platform::DesktopFirebaseRemoteConfig remoteConfig;
    /// In place of remoteConfig when the options give the remote values.
    std::unique_ptr<platform::FirebaseRemoteConfig> servedRemoteConfig;
    platform::HouseAds houseAds;
    platform::DesktopMobileAds mobileAds{houseAds};
    platform::DesktopUserMessagingPlatform ump;
    platform::DesktopMaxSdk max{houseAds};
    platform::DesktopAmazonPublisherServices amazon{houseAds};
    platform::DesktopJavaBridge javaBridge;
    platform::DesktopVekraSdk vekra{javaBridge, houseAds};
    platform::HeadlessAudio audio;
    platform::HeadlessHaptics haptics;
    /// The web addresses and review sheets asked for, for the front end to open.
    platform::OpenedLog opened;
    /// Its schedule is notifications.json in the data folder.
    platform::DesktopLocalNotifications notifications;
    platform::DesktopInAppReview review{opened};
    platform::DesktopWebBrowser web{opened};
    platform::DesktopNativeAds nativeAds;
};

}  // namespace boltwise
