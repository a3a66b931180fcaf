/*
 * Checks text for UTF-8 and repairs it, both on demand and as a filter in front of a stream's
 * buffer. Checking, error reporting and repair all step through the text by the length
 * Utf8SequenceLength returns, where 0 marks a bad byte. Utf8Output puts itself in the stream's
 * place on construction; each write joins the bytes held from the last one, and all but an
 * unfinished tail goes on to the old buffer. Destruction flushes that tail and puts the old buffer
 * back, so both the stream and its old buffer must outlive the filter.
 */
#include "engine/Utf8.h"

namespace engine {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

/// How many bytes at the end of `text` may be the start of a sequence the next write completes.
std::size_t UnfinishedTail(std::string_view text) {
    // Three bytes are enough: a sequence has at most four, so an unfinished one has at most three.
    const std::size_t most = text.size() < 3 ? text.size() : 3;
    for (std::size_t back = 1; back <= most; ++back) {
        const auto byte = static_cast<unsigned char>(text[text.size() - back]);
        if (byte >= 0x80 && byte < 0xC0) {
            continue;  // a continuation byte: its lead lies further back
        }
        // For E2 82 the lead is found at back 2 and needs 3, so 2 bytes are held; once AC follows,
        // back reaches 3 and nothing is.
        const std::size_t needed = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC2 ? 2 : 1;
        return needed > back ? back : 0;
    }
    return 0;
}

}  // namespace

std::size_t Utf8SequenceLength(std::string_view text) {
    if (text.empty()) {
        return 0;
    }
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    // These bounds apply to the second byte only. The narrowed ones shut out overlong forms (E0,
    // F0), surrogates (ED) and code points past U+10FFFF (F4).
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The size test must come first, as it keeps the byte reads here and in the loop inside the
    // text.
    if (text.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

bool IsUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = Utf8SequenceLength(text.substr(at));
        if (length == 0) {
            return false;
        }
        at += length;
    }
    return true;
}

std::string NotUtf8Problem(std::string_view line) {
    // Columns count whole sequences, not bytes: in C3 A9 FF the bad byte is at column 2.
    std::size_t column = 1;
    for (std::size_t at = 0; at < line.size(); ++column) {
        const std::size_t length = Utf8SequenceLength(line.substr(at));
        if (length == 0) {
            constexpr char kHex[] = "0123456789ABCDEF";
            const auto value = static_cast<unsigned char>(line[at]);
            return std::string("not UTF-8 text: the byte 0x") + kHex[value >> 4] +
                   kHex[value & 15] + " at column " + std::to_string(column);
        }
        at += length;
    }
    return {};
}

std::string ValidUtf8(std::string_view text) {
    std::string valid;
    valid.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = Utf8SequenceLength(text.substr(at));
        if (length == 0) {
            valid += kReplacement;
            // Moving on by one byte lets a valid sequence right after a bad byte survive; a cut E2
            // 82 becomes two replacements.
            ++at;
        } else {
            valid += text.substr(at, length);
            at += length;
        }
    }
    return valid;
}

Utf8Output::Utf8Output(std::ostream& stream) : stream_(stream), target_(stream.rdbuf()) {
    stream_.rdbuf(this);
}

Utf8Output::~Utf8Output() {
    // A sequence still cut at the end will never be completed.
    if (!pending_.empty()) {
        const std::string rest = ValidUtf8(pending_);
        target_->sputn(rest.data(), static_cast<std::streamsize>(rest.size()));
    }
    target_->pubsync();
    stream_.rdbuf(target_);
}

// No put area is ever set, so single characters arrive here one by one.
Utf8Output::int_type Utf8Output::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) {
        return traits_type::not_eof(c);
    }
    const char byte = traits_type::to_char_type(c);
    Write(std::string_view(&byte, 1));
    return c;
}

std::streamsize Utf8Output::xsputn(const char* text, std::streamsize count) {
    Write(std::string_view(text, static_cast<std::size_t>(count)));
    return count;
}

int Utf8Output::sync() {
    return target_->pubsync();
}

void Utf8Output::Write(std::string_view text) {
    pending_.append(text);
    const std::size_t ready = pending_.size() - UnfinishedTail(pending_);
    const std::string_view done = std::string_view(pending_).substr(0, ready);
    if (IsUtf8(done)) {
        target_->sputn(done.data(), static_cast<std::streamsize>(done.size()));
    } else {
        const std::string valid = ValidUtf8(done);
        target_->sputn(valid.data(), static_cast<std::streamsize>(valid.size()));
    }
    // `done` views `pending_`, so erasing has to wait until it is written.
    pending_.erase(0, ready);
}

}  // namespace engine
