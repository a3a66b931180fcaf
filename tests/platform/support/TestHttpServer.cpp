// POSIX sockets, one connection at a time, enough HTTP/1.1 for curl.
#include "TestHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <stdexcept>

namespace testsupport {
namespace {

// Answers each HTTP request with one preset response and keeps what was received for the test to
// inspect. The constructor binds a loopback port and starts a thread, which polls for connections
// and handles them one after another: read the whole request, parse it, record it, reply, close.
// The preset response and the recorded requests are shared with the test's thread under one mutex,
// and a condition variable wakes a test waiting for a number of requests. The destructor sets a
// stop flag and joins the thread before it closes the listening socket.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Strips blanks from both ends and a carriage return from the back. Text of nothing but blanks
// gives an empty string, since there is no first character to start from.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t\r");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

const char* Reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 401:
            return "Unauthorized";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

}  // namespace

TestHttpServer::TestHttpServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener_ < 0) {
        throw std::runtime_error("socket failed");
    }
    int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, so servers can run side by side; getsockname below
    // reads back which one it was.
    address.sin_port = 0;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 8) != 0) {
        ::close(listener_);
        throw std::runtime_error("bind/listen failed");
    }
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Started last, when the listener is ready. The throws above happen before a thread exists, so
    // there is none to join.
    thread_ = std::thread([this] { Serve(); });
}

TestHttpServer::~TestHttpServer() {
    stopping_ = true;
    // The loop sees the flag after at most one 20 ms poll when idle, but a connection in progress
    // is finished first. Closing the listener before the join would pull it from under the thread.
    thread_.join();
    ::close(listener_);
}

std::string TestHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void TestHttpServer::SetResponse(int status, std::string body) {
    std::lock_guard lock(mutex_);
    status_ = status;
    body_ = std::move(body);
}

std::vector<TestHttpServer::Request> TestHttpServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

// Returns true once at least count requests are recorded, including those that came before the
// call, or false after 10 seconds. A request is counted before its reply is sent, so true doesn't
// mean that the client has its answer.
bool TestHttpServer::WaitForRequests(std::size_t count) const {
    std::unique_lock lock(mutex_);
    return answered_.wait_for(lock, std::chrono::seconds(10),
                              [&] { return requests_.size() >= count; });
}

void TestHttpServer::Serve() {
    while (!stopping_) {
        pollfd waiting{listener_, POLLIN, 0};
        // The short timeout is what lets the loop look at the stop flag again while no client
        // connects.
        if (::poll(&waiting, 1, 20) <= 0) {
            continue;
        }
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client >= 0) {
            Handle(client);
            ::close(client);
        }
    }
}

void TestHttpServer::Handle(int client) {
    std::string data;
    char buffer[4096];
    std::size_t headerEnd = std::string::npos;
    std::size_t contentLength = 0;
    while (true) {
        if (headerEnd == std::string::npos) {
            // Searches all the data so far, because the blank line that ends the headers may be
            // split between two reads.
            headerEnd = data.find("\r\n\r\n");
            if (headerEnd != std::string::npos) {
                const std::string head = Lower(data.substr(0, headerEnd));
                if (const auto at = head.find("content-length:"); at != std::string::npos) {
                    // 15 is the length of "content-length:". stoul skips the space after it and
                    // stops at the line's end. Without this header the length stays 0 and the body
                    // is taken as empty.
                    contentLength = std::stoul(head.substr(at + 15));
                }
            }
        }
        if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + contentLength) {
            break;
        }
        pollfd waiting{client, POLLIN, 0};
        // A client that is silent for 5 seconds is dropped, with no reply and no record, so that
        // it can't hold up the thread for good.
        if (::poll(&waiting, 1, 5000) <= 0) {
            return;
        }
        const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
        if (got <= 0) {
            return;
        }
        data.append(buffer, static_cast<std::size_t>(got));
    }

    Request request;
    const std::string head = data.substr(0, headerEnd);
    std::size_t lineEnd = head.find("\r\n");
    const std::string requestLine = head.substr(0, lineEnd);
    const auto firstSpace = requestLine.find(' ');
    const auto secondSpace = requestLine.find(' ', firstSpace + 1);
    request.method = requestLine.substr(0, firstSpace);
    // For "GET /config HTTP/1.1" the spaces are at 3 and 11, so the path is the 7 characters from
    // position 4.
    request.path = requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    while (lineEnd != std::string::npos && lineEnd < head.size()) {
        // lineEnd is at the break before the current header, and the 2 steps over it. The last
        // header has no break after it, so next becomes npos: the line takes the rest of the head
        // and the loop ends.
        const std::size_t next = head.find("\r\n", lineEnd + 2);
        const std::string line = head.substr(
            lineEnd + 2, next == std::string::npos ? std::string::npos : next - lineEnd - 2);
        if (const auto colon = line.find(':'); colon != std::string::npos) {
            request.headers[Lower(line.substr(0, colon))] = Trim(line.substr(colon + 1));
        }
        lineEnd = next;
    }
    request.body = data.substr(headerEnd + 4, contentLength);

    int status;
    std::string body;
    {
        // Status and body are copied together under the lock, so a SetResponse in between can't
        // mix two responses, and the slow send below runs without holding it.
        std::lock_guard lock(mutex_);
        status = status_;
        body = body_;
    }
    {
        std::lock_guard lock(mutex_);
        // Recorded before the reply goes out, so a client that has its answer can rely on finding
        // its request in the list.
        requests_.push_back(std::move(request));
    }
    answered_.notify_all();
    const std::string response =
        "HTTP/1.1 " + std::to_string(status) + " " + Reason(status) +
        "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
        "\r\nConnection: close\r\n\r\n" + body;
    std::size_t sent = 0;
    // One send may take only part of the response, so the rest goes in further rounds.
    // MSG_NOSIGNAL turns a vanished client into an error return instead of a signal that would end
    // the test process.
    while (sent < response.size()) {
        const ssize_t wrote =
            ::send(client, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
        if (wrote <= 0) {
            break;
        }
        sent += static_cast<std::size_t>(wrote);
    }
}

}  // namespace testsupport
