// Result names and form encoding.
#include "platform/http/HttpClient.h"

namespace platform {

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
    // Reached only by a value outside the enumerators, since each of them returns above.
    return "Unknown";
}

std::string FormUrlEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char raw : text) {
        // A plain char may be signed; bytes from 0x80 up would then be negative and index outside
        // kHex below.
        const auto c = static_cast<unsigned char>(raw);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
                                c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            // High four bits first, then the low four: "&" is 0x26 and becomes "%26". Text is
            // encoded byte by byte, so the two UTF-8 bytes C3 A9 become "%C3%A9".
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
        // After one pair the output holds at least "=", so this test finds the first pair even
        // when its name and value are empty.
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
