// Remote values fetched from a configured address.
#include "platform/firebase/FirebaseRemoteConfig.h"

#include "engine/Log.h"

namespace platform {

DesktopFirebaseRemoteConfig::DesktopFirebaseRemoteConfig(HttpClient& http,
                                                         const engine::Clock& clock,
                                                         std::string url)
    : http_(http), clock_(clock), url_(std::move(url)) {}

void DesktopFirebaseRemoteConfig::SetDefaults(RemoteConfigDefaults defaults) {
    values_.SetDefaults(std::move(defaults));
}

void DesktopFirebaseRemoteConfig::FetchAsync(std::chrono::seconds cacheExpiration,
                                             std::function<void(bool)> done) {
    // The clock is read here, on the caller's thread, never on the HTTP worker.
    const engine::UtcSeconds startedAt = clock_.UtcNow();
    bool fetch = false;
    {
        std::lock_guard lock(mutex_);
        const bool fresh = lastSuccess_ && cacheExpiration.count() > 0 &&
                           startedAt < *lastSuccess_ + cacheExpiration;
        if (fresh) {
            status_ = LastFetchStatus::Success;
        } else if (url_.empty()) {
            status_ = LastFetchStatus::Failure;
        } else {
            status_ = LastFetchStatus::Pending;
            fetch = true;
        }
    }
    if (!fetch) {
        if (done) {
            done(true);
        }
        return;
    }
    http_.Get(url_, {}, [this, startedAt, done = std::move(done)](HttpResponse response) {
        bool ok = false;
        if (response.result == HttpResultKind::Success) {
            auto parsed = engine::ParseJson(response.body);
            if (parsed && parsed.value().is_object()) {
                values_.StoreFetched(std::move(parsed.value()));
                ok = true;
            } else {
                engine::Log::Warning("Remote Config answer is not a JSON object");
            }
        } else {
            engine::Log::Warning(std::string("Remote Config fetch failed: ") +
                                 HttpResultKindName(response.result) + " " + response.error);
        }
        {
            std::lock_guard lock(mutex_);
            status_ = ok ? LastFetchStatus::Success : LastFetchStatus::Failure;
            if (ok) {
                lastSuccess_ = startedAt;
            }
        }
        if (done) {
            done(true);
        }
    });
}

void DesktopFirebaseRemoteConfig::ActivateAsync(std::function<void(bool)> done) {
    const bool changed = values_.Activate();
    if (done) {
        done(changed);
    }
}

LastFetchStatus DesktopFirebaseRemoteConfig::GetLastFetchStatus() const {
    std::lock_guard lock(mutex_);
    return status_;
}

double DesktopFirebaseRemoteConfig::GetDouble(std::string_view key) const {
    return values_.GetDouble(key);
}

std::string DesktopFirebaseRemoteConfig::GetString(std::string_view key) const {
    return values_.GetString(key);
}

}  // namespace platform
