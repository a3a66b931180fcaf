// The two bundles of SDKs and their wiring.
#include "game/Sdks.h"

#include "game/ServedRemoteConfig.h"

namespace boltwise {

std::unique_ptr<FakeSdks> Sdks::Fakes(const engine::Clock& clock, platform::BuildConfig config) {
    return std::make_unique<FakeSdks>(clock, std::move(config));
}

std::unique_ptr<DesktopSdks> Sdks::Desktop(const engine::Clock& clock,
                                           const std::filesystem::path& dataDir,
                                           const std::filesystem::path& resourcesRoot,
                                           DesktopSdkOptions options) {
    // The configuration is loaded inside the argument list, so the bundle's constructor gets a
    // finished BuildConfig and reads no configuration itself.
    return std::make_unique<DesktopSdks>(
        clock, dataDir, platform::BuildConfig::LoadForDesktop(resourcesRoot, dataDir),
        std::move(options));
}

// The base starts with an empty set of interfaces because the members they point to are built
// after it; the body fills them in.
FakeSdks::FakeSdks(const engine::Clock& clock, platform::BuildConfig config)
    : Sdks({}, std::move(config)), audio(clock), notifications(clock) {
    SetInterfaces({&firebaseApp, &analytics, &remoteConfig, &crashlytics, &adjust, &facebook, &http,
                   &mobileAds, &ump, &max, &amazon, &javaBridge, &audio, &haptics, &notifications,
                   &review, &web, &nativeAds});
}

// By the time the members are made, the config parameter has been moved into the base, so they
// read it through Config(). They are built in the order the class declares them, which puts the
// log before its three users and http before remoteConfig.
DesktopSdks::DesktopSdks(const engine::Clock& clock, const std::filesystem::path& dataDir,
                         platform::BuildConfig config, DesktopSdkOptions options)
    : Sdks({}, std::move(config)),
      analyticsLog(dataDir / "analytics.jsonl", clock),
      analytics(analyticsLog),
      adjust(analyticsLog),
      facebook(analyticsLog),
      crashlytics(dataDir / "crashlytics.log", clock),
      http(std::make_unique<platform::CurlHttpClient>()),
      remoteConfig(*http, clock, Config().remote_config_url),
      houseAds(clock, options.houseAds),
      audio(clock),
      notifications(clock, dataDir / "notifications.json", options.utcOffset),
      nativeAds(opened, Config().StoreAddress()) {
    platform::FirebaseRemoteConfig* remote = &remoteConfig;
    // The test is for presence, so even an empty document replaces the fetched values.
    // remoteConfig is still built, just not handed out.
    if (options.remoteValues) {
        servedRemoteConfig = std::make_unique<ServedRemoteConfig>(std::move(*options.remoteValues));
        remote = servedRemoteConfig.get();
    }
    platform::Audio* speaker = options.audio != nullptr ? options.audio : &audio;
    // The list is positional and follows the fields of SdkInterfaces; a pointer left off its end
    // would stay null without a compile error.
    SetInterfaces({&firebaseApp, &analytics, remote, &crashlytics, &adjust, &facebook, http.get(),
                   &mobileAds, &ump, &max, &amazon, &javaBridge, speaker, &haptics, &notifications,
                   &review, &web, &nativeAds});
}

DesktopSdks::~DesktopSdks() {
    // http is declared ahead of remoteConfig and everything below it, so the default reverse order
    // would destroy it after them.
    http.reset();
}

}  // namespace boltwise
