// HTTP for tests: requests are recorded and completed when the test says, on the test's
// thread or on another one.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/http/HttpClient.h"

namespace platform {

class FakeHttpClient final : public HttpClient {
public:
    struct Request {
        std::string method;  ///< "POST" or "GET"
        std::string url;
        HttpFields form;
        HttpFields headers;
    };

    void PostForm(std::string url, HttpFields form, HttpFields headers, HttpCallback done) override;
    void Get(std::string url, HttpFields headers, HttpCallback done) override;

    std::vector<Request> Requests() const;
    std::size_t PendingCount() const;
    /// Completes the oldest pending request; false when none is pending.
    bool CompleteNext(HttpResponse response);
    /// The same, from a new thread, joined before returning.
    bool CompleteNextOnOtherThread(HttpResponse response);

private:
    std::optional<HttpCallback> TakeNext();

    mutable std::mutex mutex_;
    std::vector<Request> requests_;
    std::vector<HttpCallback> pending_;
};

}  // namespace platform
