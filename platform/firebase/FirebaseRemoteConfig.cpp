// Remote values fetched from a configured address.
#include "platform/firebase/FirebaseRemoteConfig.h"

#include "engine/Log.h"

namespace platform {

// Requests one JSON document over HTTP and holds it in a store shared with the request's callback.
// FetchAsync only puts an answer aside; the getters keep reading the earlier values until
// ActivateAsync swaps the new ones in. The mutex in the shared state guards the fetch status and
// the time of the last success, while the value store does its own locking. The refusal reason is
// worked out once, from the stored address, because the parameter has already been moved from.
DesktopFirebaseRemoteConfig::DesktopFirebaseRemoteConfig(HttpClient& http,
                                                         const engine::Clock& clock,
                                                         std::string url, PlainHttp plainHttp)
    : http_(http),
      clock_(clock),
      url_(std::move(url)),
      refused_(url_.empty() ? std::string() : InsecureUrlReason(url_, plainHttp)) {}

void DesktopFirebaseRemoteConfig::SetDefaults(RemoteConfigDefaults defaults) {
    state_->values.SetDefaults(std::move(defaults));
}

void DesktopFirebaseRemoteConfig::FetchAsync(std::chrono::seconds cacheExpiration,
                                             std::function<void(bool)> done) {
    // The clock is read here, on the caller's thread, never on the HTTP worker.
    const engine::UtcSeconds startedAt = clock_.UtcNow();
    bool fetch = false;
    {
        std::lock_guard lock(state_->mutex);
        // With a last success at 12:00:00 and an expiration of 3600 seconds, a call at 12:59:59 is
        // still fresh and one at 13:00:00 fetches again. A zero or negative expiration is never
        // fresh.
        const bool fresh = state_->lastSuccess && cacheExpiration.count() > 0 &&
                           startedAt < *state_->lastSuccess + cacheExpiration;
        if (fresh) {
            state_->status = LastFetchStatus::Success;
        } else if (url_.empty() || !refused_.empty()) {
            state_->status = LastFetchStatus::Failure;
        } else {
            state_->status = LastFetchStatus::Pending;
            fetch = true;
        }
    }
    if (!fetch) {
        if (!refused_.empty()) {
            engine::Log::Warning(
                "Remote Config not fetched: \"remote_config_url\" in build.json "
                "is refused (" +
                refused_ + ")");
        }
        // Here the callback runs on the caller's thread, before FetchAsync returns, and outside
        // the lock so that it may call GetLastFetchStatus. It gets true even after a failure; only
        // the status tells the two apart.
        if (done) {
            done(true);
        }
        return;
    }
    http_.Get(url_, {}, [state = state_, startedAt, done = std::move(done)](HttpResponse response) {
        bool ok = false;
        if (response.result == HttpResultKind::Success) {
            auto parsed = engine::ParseJson(response.body);
            if (parsed && parsed.value().is_object()) {
                // Stored before the status turns to Success, so whoever sees that status can
                // activate the new document.
                state->values.StoreFetched(std::move(parsed.value()));
                ok = true;
            } else {
                engine::Log::Warning("Remote Config answer is not a JSON object");
            }
        } else {
            engine::Log::Warning(std::string("Remote Config fetch failed: ") +
                                 HttpResultKindName(response.result) + " " + response.error);
        }
        {
            std::lock_guard lock(state->mutex);
            state->status = ok ? LastFetchStatus::Success : LastFetchStatus::Failure;
            if (ok) {
                // Age counts from when the request was made, not from when the answer came. A
                // failed fetch leaves the earlier time in place.
                state->lastSuccess = startedAt;
            }
        }
        if (done) {
            done(true);
        }
    });
}

void DesktopFirebaseRemoteConfig::ActivateAsync(std::function<void(bool)> done) {
    const bool changed = state_->values.Activate();
    if (done) {
        done(changed);
    }
}

LastFetchStatus DesktopFirebaseRemoteConfig::GetLastFetchStatus() const {
    std::lock_guard lock(state_->mutex);
    return state_->status;
}

double DesktopFirebaseRemoteConfig::GetDouble(std::string_view key) const {
    return state_->values.GetDouble(key);
}

std::string DesktopFirebaseRemoteConfig::GetString(std::string_view key) const {
    return state_->values.GetString(key);
}

}  // namespace platform
