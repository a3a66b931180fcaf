// The HTTP client the game uses: asynchronous form POSTs and GETs whose outcome is a value.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

enum class HttpResultKind {
    Success,
    /// The server could not be reached: no network, refused, timed out, TLS failed.
    ConnectionError,
    /// The server answered with an error status.
    ProtocolError,
    /// The answer arrived but could not be read.
    DataProcessingError,
};

/// "Success", "ConnectionError", "ProtocolError", "DataProcessingError".
const char* HttpResultKindName(HttpResultKind kind);

struct HttpResponse {
    HttpResultKind result = HttpResultKind::ConnectionError;
    long status = 0;
    std::string body;
    /// Why the request failed, for the log; never contains request headers.
    std::string error;
};

/// Ordered name/value pairs: form fields or request headers.
using HttpFields = std::vector<std::pair<std::string, std::string>>;
using HttpCallback = std::function<void(HttpResponse)>;

class HttpClient {
public:
    virtual ~HttpClient() = default;

    /// POSTs `form` as application/x-www-form-urlencoded, fields in the order given.
    /// `done` may be called from another thread.
    virtual void PostForm(std::string url, HttpFields form, HttpFields headers,
                          HttpCallback done) = 0;
    /// `done` may be called from another thread.
    virtual void Get(std::string url, HttpFields headers, HttpCallback done) = 0;
};

/// Whether plain http:// may be asked for. Never in the game: anything that carries a token
/// goes over TLS only. A test's own server on this machine's loopback speaks plain HTTP, so a
/// test may pass LoopbackAllowed to the constructor of what it tests; no setting turns it on.
enum class PlainHttp { Refused, LoopbackAllowed };

/// Why `url` may not be asked for, for the log and never holding the address itself (its
/// query may carry a key); empty when it may: an https:// address with a host, or, under
/// LoopbackAllowed, an http:// one to 127.0.0.1, [::1] or localhost.
std::string InsecureUrlReason(std::string_view url, PlainHttp plainHttp);

/// Percent-encodes everything but unreserved characters; a space becomes "+".
std::string FormUrlEncode(std::string_view text);
/// "a=1&b=two+words", in the order given.
std::string FormUrlEncode(const HttpFields& fields);

}  // namespace platform
