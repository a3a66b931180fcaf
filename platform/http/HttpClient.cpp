// Result names, form encoding, and which addresses a request may go to.
#include "platform/http/HttpClient.h"

#include <algorithm>
#include <cctype>

namespace platform {
namespace {

// Decides whether an address may be requested and turns form fields into a request body.
// InsecureUrlReason compares the scheme without regard to case, cuts the host out of the rest, and
// accepts plain http only for a loopback host and only when the caller allows it. The two
// FormUrlEncode overloads build on each other: the one for fields encodes each name and value
// through the one for text.
bool UrlStartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

/// The host of what follows "scheme://": no user part, no port; "" when there is none.
std::string_view UrlHostOf(std::string_view rest) {
    // Cutting at the path, query or fragment comes first, so an '@' or ':' further on cannot be
    // taken for part of the host. For example "me@host:8080/a?b" becomes "me@host:8080", then
    // "host:8080", then "host".
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
        authority.remove_prefix(at + 1);
    }
    // A bracketed IPv6 host has colons of its own, so it is handled before the port is cut:
    // "[::1]:80" gives "[::1]", and a missing bracket gives no host.
    if (authority.starts_with('[')) {
        const auto close = authority.find(']');
        return close == std::string_view::npos ? std::string_view()
                                               : authority.substr(0, close + 1);
    }
    return authority.substr(0, authority.find(':'));
}

// Equal sizes turn the prefix test into a whole match, so "LocalHost" passes and
// "localhost.example" does not.
bool IsLoopbackUrlHost(std::string_view host) {
    constexpr std::string_view kLocalhost = "localhost";
    return host == "127.0.0.1" || host == "[::1]" ||
           (host.size() == kLocalhost.size() && UrlStartsWithNoCase(host, kLocalhost));
}

}  // namespace

const char* HttpResultKindName(HttpResultKind kind) {
    switch (kind) {
        case HttpResultKind::Success:
            return "Success";
        case HttpResultKind::ConnectionError:
            return "ConnectionError";
        case HttpResultKind::ProtocolError:
            return "ProtocolError";
        case HttpResultKind::DataProcessingError:
            return "DataProcessingError";
    }
    return "Unknown";
}

std::string InsecureUrlReason(std::string_view url, PlainHttp plainHttp) {
    constexpr std::string_view kHttps = "https://";
    constexpr std::string_view kHttp = "http://";
    if (UrlStartsWithNoCase(url, kHttps)) {
        return UrlHostOf(url.substr(kHttps.size())).empty() ? "the address names no host" : "";
    }
    if (plainHttp == PlainHttp::LoopbackAllowed && UrlStartsWithNoCase(url, kHttp) &&
        IsLoopbackUrlHost(UrlHostOf(url.substr(kHttp.size())))) {
        return "";
    }
    return "the address is not an https:// one";
}

std::string FormUrlEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char raw : text) {
        // Unsigned, so that a byte above 0x7F gives a table index from 0 to 15 instead of a
        // negative one. The two bytes C3 A9 become "%C3%A9".
        const auto c = static_cast<unsigned char>(raw);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
                                c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

std::string FormUrlEncode(const HttpFields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        // Every field adds at least its '=', so the text is empty only before the first one. The
        // fields a=1 and b="x y" give "a=1&b=x+y".
        if (!out.empty()) {
            out += '&';
        }
        out += FormUrlEncode(name);
        out += '=';
        out += FormUrlEncode(value);
    }
    return out;
}

}  // namespace platform
