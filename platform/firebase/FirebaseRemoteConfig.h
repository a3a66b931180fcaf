// Firebase Remote Config: defaults, fetch, activate, and values read as numbers or text.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Clock.h"
#include "platform/firebase/RemoteConfigValues.h"
#include "platform/http/HttpClient.h"

namespace platform {

enum class LastFetchStatus { Success, Failure, Pending };

class FirebaseRemoteConfig {
public:
    virtual ~FirebaseRemoteConfig() = default;

    virtual void SetDefaults(RemoteConfigDefaults defaults) = 0;
    /// Fetches unless the last successful fetch is younger than `cacheExpiration`; `done`
    /// (true when the fetch task itself completed) may be called from another thread.
    virtual void FetchAsync(std::chrono::seconds cacheExpiration,
                            std::function<void(bool)> done) = 0;
    /// The fetched values are active as soon as this returns; `done` reports whether they
    /// changed anything and may come later, from another thread.
    virtual void ActivateAsync(std::function<void(bool)> done) = 0;
    virtual LastFetchStatus GetLastFetchStatus() const = 0;

    /// The active value, else the registered default, else 0.
    virtual double GetDouble(std::string_view key) const = 0;
    /// The active value, else the registered default, else "".
    virtual std::string GetString(std::string_view key) const = 0;
};

/// Remote Config over HTTPS: a GET of a JSON object of key to value. With no address, or one
/// that is not https:// (its query may carry a key, and its answer picks the ad units), every
/// fetch fails without a request and the defaults (and the game's cached values) apply.
class DesktopFirebaseRemoteConfig final : public FirebaseRemoteConfig {
public:
    /// `plainHttp` lets a test fetch from its own loopback server; the game never passes it.
    DesktopFirebaseRemoteConfig(HttpClient& http, const engine::Clock& clock, std::string url,
                                PlainHttp plainHttp = PlainHttp::Refused);

    void SetDefaults(RemoteConfigDefaults defaults) override;
    void FetchAsync(std::chrono::seconds cacheExpiration, std::function<void(bool)> done) override;
    void ActivateAsync(std::function<void(bool)> done) override;
    LastFetchStatus GetLastFetchStatus() const override;
    double GetDouble(std::string_view key) const override;
    std::string GetString(std::string_view key) const override;

private:
    /// Shared with a fetch in flight, so an answer arriving after this object is gone lands
    /// somewhere valid.
    struct State {
        RemoteConfigValues values;
        std::mutex mutex;
        LastFetchStatus status = LastFetchStatus::Pending;
        std::optional<engine::UtcSeconds> lastSuccess;
    };

    HttpClient& http_;
    const engine::Clock& clock_;
    std::string url_;
    /// Why `url_` is refused; empty when it is usable.
    std::string refused_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace platform
