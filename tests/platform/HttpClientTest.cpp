// The HTTP layer: form encoding, and the curl client against a local server.
#include <gtest/gtest.h>

#include <future>

#include "platform/http/CurlHttpClient.h"
#include "support/TestHttpServer.h"

namespace platform {
namespace {

// Covers form encoding, the rule on which addresses may be used, and the curl client talking to a
// local server. Requests are asynchronous, so a client test makes a promise, takes its future,
// passes Into(promise) as the callback and blocks in Wait. Wait records a failure when no answer
// has come within 20 seconds. The server helper supplies both sides of a check: SetResponse fixes
// what the client receives, and Requests shows what it sent.
HttpResponse Wait(std::future<HttpResponse>& future) {
    EXPECT_EQ(future.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    return future.get();
}

// Holds the promise by reference, so the promise must outlive the request. A promise takes one
// value, so each request needs a new one and the client must call back exactly once.
HttpCallback Into(std::promise<HttpResponse>& promise) {
    return [&promise](HttpResponse response) { promise.set_value(std::move(response)); };
}

TEST(FormUrlEncode, EncodesReservedAndKeepsOrder) {
    // Fields keep the given order, b before a. A space becomes a plus, the & and = inside a value
    // become %26 and %3D, and an empty value still writes its name and the equals sign.
    EXPECT_EQ(FormUrlEncode(HttpFields{{"b", "two words"}, {"a", "x&y=z"}, {"empty", ""}}),
              "b=two+words&a=x%26y%3Dz&empty=");
    // Letters, digits and - _ . ~ pass unchanged. The é is two bytes in UTF-8, C3 and A9, and each
    // is escaped on its own.
    EXPECT_EQ(FormUrlEncode(std::string_view("A-z_0.9~/+é")), "A-z_0.9~%2F%2B%C3%A9");
}

TEST(InsecureUrlReason, OnlyHttpsLeavesTheMachine) {
    struct Case {
        const char* url;
        bool refused;
        bool refusedWithLoopbackAllowed;
    };
    // The scheme is compared without regard to case. An https address with no host, or with only a
    // user part before the path, is refused under both settings.
    for (const Case c : {
             Case{"https://tr.snapchat.com/v2/conversion", false, false},
             Case{"HTTPS://tr.snapchat.com/v2/conversion", false, false},
             Case{"https://host:8443/rc?key=abc", false, false},
             Case{"http://tr.snapchat.com/v2/conversion", true, true},
             Case{"HTTP://tr.snapchat.com/v2/conversion", true, true},
             Case{"tr.snapchat.com/v2/conversion", true, true},
             Case{"ftp://tr.snapchat.com/v2/conversion", true, true},
             Case{"https:///v2/conversion", true, true},
             Case{"https://user@/v2/conversion", true, true},
             Case{"http://127.0.0.1:8080/v2/conversion", true, false},
             Case{"http://localhost/rc", true, false},
             Case{"http://[::1]:9/rc", true, false},
             // A loopback name in the user part or a longer host is somewhere else.
             Case{"http://127.0.0.1@evil.example/rc", true, true},
             Case{"http://localhost.evil.example/rc", true, true},
             Case{"http://127.0.0.1.evil.example/rc", true, true},
         }) {
        // The function returns the reason for a refusal, and empty text means the address may be
        // used, hence the negation.
        EXPECT_EQ(!InsecureUrlReason(c.url, PlainHttp::Refused).empty(), c.refused) << c.url;
        EXPECT_EQ(!InsecureUrlReason(c.url, PlainHttp::LoopbackAllowed).empty(),
                  c.refusedWithLoopbackAllowed)
            << c.url;
    }
    EXPECT_EQ(InsecureUrlReason("http://x/?token=secret", PlainHttp::Refused).find("secret"),
              std::string::npos)
        << "the reason goes to the log and never repeats the address";
}

/// The tests' own server speaks plain HTTP on the loopback.
CurlHttpClient::Timeouts LoopbackTimeouts() {
    return {};
}

TEST(CurlHttpClient, PlainHttpIsRefusedUnsent) {
    testsupport::TestHttpServer server;
    // Built with no arguments, the client refuses plain HTTP even to the loopback server.
    CurlHttpClient http;
    std::promise<HttpResponse> promise;
    auto future = promise.get_future();
    http.PostForm(server.Url("/v2/conversion"), {{"a", "1"}}, {{"Authorization", "Bearer abc"}},
                  Into(promise));
    // A refused request still has to call back, or this wait would never end. It arrives as a
    // ConnectionError, the same kind as an unreachable server.
    const HttpResponse response = Wait(future);
    EXPECT_EQ(response.result, HttpResultKind::ConnectionError);
    EXPECT_NE(response.error.find("not sent"), std::string::npos) << response.error;
    EXPECT_TRUE(server.Requests().empty());
}

TEST(CurlHttpClient, PostsTheFormWithHeaders) {
    testsupport::TestHttpServer server;
    server.SetResponse(200, R"({"ok":true})");
    CurlHttpClient http(LoopbackTimeouts(), PlainHttp::LoopbackAllowed);
    std::promise<HttpResponse> promise;
    auto future = promise.get_future();
    http.PostForm(server.Url("/v2/conversion"), {{"first", "1 2"}, {"second", "é"}},
                  {{"Authorization", "Bearer abc"}}, Into(promise));

    const HttpResponse response = Wait(future);
    EXPECT_EQ(response.result, HttpResultKind::Success);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, R"({"ok":true})");
    ASSERT_EQ(server.Requests().size(), 1u);
    const auto request = server.Requests()[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/v2/conversion");
    // The helper's header map is read by lower-case names, whatever case the client sent.
    EXPECT_EQ(request.headers.at("authorization"), "Bearer abc");
    // The test passes only Authorization; the content type has to come with the form post itself.
    EXPECT_EQ(request.headers.at("content-type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(request.body, "first=1+2&second=%C3%A9");
}

TEST(CurlHttpClient, ErrorStatusIsAProtocolError) {
    testsupport::TestHttpServer server;
    server.SetResponse(404, "missing");
    CurlHttpClient http(LoopbackTimeouts(), PlainHttp::LoopbackAllowed);
    std::promise<HttpResponse> promise;
    auto future = promise.get_future();
    http.Get(server.Url("/config"), {}, Into(promise));
    const HttpResponse response = Wait(future);
    // The server did answer, so the status is kept and the kind differs from the ConnectionError
    // used when no answer comes.
    EXPECT_EQ(response.result, HttpResultKind::ProtocolError);
    EXPECT_EQ(response.status, 404);
    EXPECT_EQ(server.Requests().at(0).method, "GET");
}

TEST(CurlHttpClient, UnreachableServerIsAConnectionError) {
    int port;
    {
        // This server lives just long enough to give a port number; once the block ends, nothing
        // of the test's listens there.
        testsupport::TestHttpServer closed;
        port = closed.Port();
    }
    CurlHttpClient http(LoopbackTimeouts(), PlainHttp::LoopbackAllowed);
    // curl can read local files through the file scheme, so the second address checks that the
    // client turns it down: the body stays empty and an error is given.
    for (const std::string& url :
         {"http://127.0.0.1:" + std::to_string(port) + "/x", std::string("file:///etc/passwd")}) {
        std::promise<HttpResponse> promise;
        auto future = promise.get_future();
        http.Get(url, {}, Into(promise));
        const HttpResponse response = Wait(future);
        EXPECT_EQ(response.result, HttpResultKind::ConnectionError) << url;
        EXPECT_TRUE(response.body.empty()) << url;
        EXPECT_FALSE(response.error.empty()) << url;
    }
}

}  // namespace
}  // namespace platform
