// The desktop stand-ins of the analytics SDKs, built together for a composition root: one
// analytics log in the data folder, Crashlytics beside it, Remote Config at the configured
// address, all sharing one HTTP client.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/adjust/DesktopAdjust.h"
#include "platform/config/BuildConfig.h"
#include "platform/facebook/DesktopFacebookSdk.h"
#include "platform/firebase/AnalyticsLog.h"
#include "platform/firebase/DesktopFirebaseAnalytics.h"
#include "platform/firebase/FirebaseApp.h"
#include "platform/firebase/FirebaseCrashlytics.h"
#include "platform/firebase/FirebaseRemoteConfig.h"
#include "platform/http/CurlHttpClient.h"

namespace platform {

class DesktopSdks {
public:
    /// Writes analytics.jsonl and crashlytics.log under `dataDir`.
    DesktopSdks(const std::filesystem::path& dataDir, const engine::Clock& clock,
                const BuildConfig& config);
    /// Stops the HTTP worker first, so no answer arrives while the rest goes away.
    ~DesktopSdks();
    DesktopSdks(const DesktopSdks&) = delete;
    DesktopSdks& operator=(const DesktopSdks&) = delete;

    AnalyticsLog analyticsLog;
    DesktopFirebaseAnalytics analytics;
    DesktopAdjust adjust;
    DesktopFacebookSdk facebook;
    DesktopFirebaseCrashlytics crashlytics;
    DesktopFirebaseApp firebaseApp;
    /// Also for the conversion request; declared before Remote Config, which uses it.
    std::unique_ptr<CurlHttpClient> http;
    DesktopFirebaseRemoteConfig remoteConfig;
};

}  // namespace platform
