// A tiny plain-HTTP server on 127.0.0.1 for tests: it records each request and answers with
// the response the test set.
#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class TestHttpServer {
public:
    struct Request {
        std::string method;
        std::string path;
        /// Header names in lower case.
        std::map<std::string, std::string> headers;
        std::string body;
    };

    /// Listens on an ephemeral port at once.
    TestHttpServer();
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    int Port() const { return port_; }
    /// "http://127.0.0.1:<port><path>".
    std::string Url(const std::string& path) const;

    void SetResponse(int status, std::string body);
    std::vector<Request> Requests() const;
    /// Blocks until `count` requests have been answered (at most a few seconds).
    bool WaitForRequests(std::size_t count) const;

private:
    void Serve();
    void Handle(int client);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    mutable std::condition_variable answered_;
    int status_ = 200;
    std::string body_ = "{}";
    std::vector<Request> requests_;
    std::thread thread_;
};

}  // namespace testsupport
