// Wiring of the desktop SDK stand-ins.
#include "platform/config/DesktopSdks.h"

namespace platform {

// Constructs the SDKs in the order the header declares them: the analytics log exists before the
// SDKs that are handed it, and the HTTP client before Remote Config, whose constructor
// dereferences it.
DesktopSdks::DesktopSdks(const std::filesystem::path& dataDir, const engine::Clock& clock,
                         const BuildConfig& config)
    : analyticsLog(dataDir / "analytics.jsonl", clock),
      analytics(analyticsLog),
      adjust(analyticsLog),
      facebook(analyticsLog),
      crashlytics(dataDir / "crashlytics.log", clock),
      http(std::make_unique<CurlHttpClient>()),
      remoteConfig(*http, clock, config.remote_config_url) {}

DesktopSdks::~DesktopSdks() {
    http.reset();
}

}  // namespace platform
