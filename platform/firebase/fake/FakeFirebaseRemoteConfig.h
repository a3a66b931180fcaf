// Remote Config for tests: fetches and activations complete when the test says, with the
// server document the test gives; values read back as the SDK reads them.
#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/firebase/FirebaseRemoteConfig.h"

namespace platform {

class FakeFirebaseRemoteConfig final : public FirebaseRemoteConfig {
public:
    void SetDefaults(RemoteConfigDefaults defaults) override;
    void FetchAsync(std::chrono::seconds cacheExpiration, std::function<void(bool)> done) override;
    void ActivateAsync(std::function<void(bool)> done) override;
    LastFetchStatus GetLastFetchStatus() const override;
    double GetDouble(std::string_view key) const override;
    std::string GetString(std::string_view key) const override;

    /// Completes the oldest pending fetch: with a server document it succeeds, without one
    /// it fails (no network). Optionally from another thread (joined). False when none waits.
    bool CompleteFetch(std::optional<engine::Json> serverValues, bool onOtherThread = false);
    /// Completes every pending activation.
    void CompleteActivations();

    std::optional<RemoteConfigDefaults> Defaults() const;
    std::vector<std::chrono::seconds> FetchCacheExpirations() const;
    int ActivateCount() const;

private:
    RemoteConfigValues values_;
    mutable std::mutex mutex_;
    std::optional<RemoteConfigDefaults> defaults_;
    std::vector<std::chrono::seconds> fetches_;
    std::vector<std::function<void(bool)>> pendingFetches_;
    std::vector<std::pair<std::function<void(bool)>, bool>> pendingActivations_;
    LastFetchStatus status_ = LastFetchStatus::Pending;
    int activateCount_ = 0;
};

}  // namespace platform
