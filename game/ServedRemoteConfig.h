// Remote Config serving one fixed document of remote values, answered at once: what a
// designer's script says the server holds, so that a replayed session fetches the same
// values on the same frame every time.
#pragma once

#include <optional>

#include "engine/Json.h"
#include "platform/firebase/FirebaseRemoteConfig.h"
#include "platform/firebase/RemoteConfigValues.h"

namespace boltwise {

class ServedRemoteConfig final : public platform::FirebaseRemoteConfig {
public:
    /// `document` is a JSON object of remote key to value.
    explicit ServedRemoteConfig(engine::Json document) : document_(std::move(document)) {}

    void SetDefaults(platform::RemoteConfigDefaults defaults) override {
        values_.SetDefaults(std::move(defaults));
    }
    void FetchAsync(std::chrono::seconds, std::function<void(bool)> done) override {
        values_.StoreFetched(document_);
        status_ = platform::LastFetchStatus::Success;
        if (done) {
            done(true);
        }
    }
    void ActivateAsync(std::function<void(bool)> done) override {
        const bool changed = values_.Activate();
        if (done) {
            done(changed);
        }
    }
    platform::LastFetchStatus GetLastFetchStatus() const override { return status_; }
    double GetDouble(std::string_view key) const override { return values_.GetDouble(key); }
    std::string GetString(std::string_view key) const override { return values_.GetString(key); }

private:
    engine::Json document_;
    platform::RemoteConfigValues values_;
    platform::LastFetchStatus status_ = platform::LastFetchStatus::Pending;
};

}  // namespace boltwise
