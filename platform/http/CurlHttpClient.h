// The desktop HTTP client: libcurl on one worker thread, https only, certificates verified.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/http/HttpClient.h"

namespace platform {

class CurlHttpClient final : public HttpClient {
public:
    struct Timeouts {
        long connectSeconds = 10;
        long totalSeconds = 30;
    };

    CurlHttpClient();
    /// `plainHttp` is for tests against their own loopback server; the game leaves it Refused,
    /// so a request to any other address than an https:// one fails without being sent.
    explicit CurlHttpClient(Timeouts timeouts, PlainHttp plainHttp = PlainHttp::Refused);
    /// Waits for the request in flight; requests not yet started are dropped uncalled.
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void PostForm(std::string url, HttpFields form, HttpFields headers, HttpCallback done) override;
    void Get(std::string url, HttpFields headers, HttpCallback done) override;

private:
    struct Request {
        bool post = false;
        std::string url;
        std::string body;
        HttpFields headers;
        HttpCallback done;
    };

    void Enqueue(Request request);
    void Run();
    HttpResponse Perform(const Request& request) const;

    Timeouts timeouts_;
    PlainHttp plainHttp_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Request> queue_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace platform
