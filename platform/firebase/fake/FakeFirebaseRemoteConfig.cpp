// Remote Config driven by the test.
#include "platform/firebase/fake/FakeFirebaseRemoteConfig.h"

#include <thread>

namespace platform {

// One copy is kept for Defaults(), so a test can check what was set; the original then moves into
// the value store that the getters read.
void FakeFirebaseRemoteConfig::SetDefaults(RemoteConfigDefaults defaults) {
    {
        std::lock_guard lock(mutex_);
        defaults_ = defaults;
    }
    values_.SetDefaults(std::move(defaults));
}

// Nothing is fetched here. The cache time is only recorded, and the status stays Pending until
// CompleteFetch answers.
void FakeFirebaseRemoteConfig::FetchAsync(std::chrono::seconds cacheExpiration,
                                          std::function<void(bool)> done) {
    std::lock_guard lock(mutex_);
    fetches_.push_back(cacheExpiration);
    pendingFetches_.push_back(std::move(done));
    status_ = LastFetchStatus::Pending;
}

// The fetched values take effect at once; only the callback waits for CompleteActivations, along
// with the changed flag worked out now.
void FakeFirebaseRemoteConfig::ActivateAsync(std::function<void(bool)> done) {
    const bool changed = values_.Activate();
    std::lock_guard lock(mutex_);
    ++activateCount_;
    pendingActivations_.emplace_back(std::move(done), changed);
}

LastFetchStatus FakeFirebaseRemoteConfig::GetLastFetchStatus() const {
    std::lock_guard lock(mutex_);
    return status_;
}

double FakeFirebaseRemoteConfig::GetDouble(std::string_view key) const {
    return values_.GetDouble(key);
}

std::string FakeFirebaseRemoteConfig::GetString(std::string_view key) const {
    return values_.GetString(key);
}

bool FakeFirebaseRemoteConfig::CompleteFetch(std::optional<engine::Json> serverValues,
                                             bool onOtherThread) {
    std::function<void(bool)> done;
    {
        std::lock_guard lock(mutex_);
        if (pendingFetches_.empty()) {
            return false;
        }
        done = std::move(pendingFetches_.front());
        pendingFetches_.erase(pendingFetches_.begin());
    }
    // The values are stored and the status set before the callback runs, so a callback that
    // activates or asks for the status finds this fetch's outcome. It runs unlocked, since those
    // calls take the mutex.
    auto run = [&] {
        if (serverValues) {
            values_.StoreFetched(std::move(*serverValues));
        }
        {
            std::lock_guard lock(mutex_);
            // Moving the document out leaves the optional engaged, so this test still tells
            // success from failure.
            status_ = serverValues ? LastFetchStatus::Success : LastFetchStatus::Failure;
        }
        if (done) {
            done(true);
        }
    };
    if (onOtherThread) {
        std::thread(run).join();
    } else {
        run();
    }
    return true;
}

void FakeFirebaseRemoteConfig::CompleteActivations() {
    std::vector<std::pair<std::function<void(bool)>, bool>> taken;
    {
        std::lock_guard lock(mutex_);
        // Swapping the list out lets callbacks run unlocked; an activation one of them starts
        // waits for the next call.
        taken.swap(pendingActivations_);
    }
    for (auto& [done, changed] : taken) {
        if (done) {
            done(changed);
        }
    }
}

std::optional<RemoteConfigDefaults> FakeFirebaseRemoteConfig::Defaults() const {
    std::lock_guard lock(mutex_);
    return defaults_;
}

std::vector<std::chrono::seconds> FakeFirebaseRemoteConfig::FetchCacheExpirations() const {
    std::lock_guard lock(mutex_);
    return fetches_;
}

int FakeFirebaseRemoteConfig::ActivateCount() const {
    std::lock_guard lock(mutex_);
    return activateCount_;
}

}  // namespace platform
