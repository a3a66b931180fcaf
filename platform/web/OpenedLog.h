// What the desktop stand-ins were asked to open outside the game (web addresses, the store's
// review sheet), in order, until the front end or a tool takes them.
#pragma once

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct OpenedRequest {
    /// "web" or "review".
    std::string kind;
    /// The address for "web"; for "review" the step asked for ("request" or "launch").
    std::string what;

    bool operator==(const OpenedRequest&) const = default;
};

class OpenedLog {
public:
    void Add(std::string kind, std::string what) {
        std::lock_guard lock(mutex_);
        entries_.push_back({std::move(kind), std::move(what)});
    }
    /// Everything added since the last take.
    std::vector<OpenedRequest> Take() {
        std::lock_guard lock(mutex_);
        return std::exchange(entries_, {});
    }

private:
    std::mutex mutex_;
    std::vector<OpenedRequest> entries_;
};

}  // namespace platform
