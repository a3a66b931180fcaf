// Text from outside (file contents and names, script words, typed names, the command line) may
// hold bytes that are not UTF-8. JSON cannot carry them and a terminal shows them as garbage, so
// everything written out passes through here and what is not UTF-8 becomes U+FFFD.
#pragma once

#include <cstddef>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

namespace engine {

/// The length of the UTF-8 sequence `text` starts with, or 0 when it starts with none (a stray
/// continuation byte, an overlong form, a surrogate, a code point past U+10FFFF, a cut sequence).
std::size_t Utf8SequenceLength(std::string_view text);

bool IsUtf8(std::string_view text);

/// Why a line of a script cannot be read as text ("not UTF-8 text: the byte 0xFF at column 6"),
/// or empty text when it can.
std::string NotUtf8Problem(std::string_view line);

/// `text` with every byte that starts no UTF-8 sequence replaced by U+FFFD.
std::string ValidUtf8(std::string_view text);

/// While it lives, what `stream` writes reaches its old buffer as UTF-8: a program's standard
/// output and error, so that no message quoting outside text writes a stray byte. A sequence
/// cut between two writes is held until the next one completes it.
class Utf8Output final : public std::streambuf {
public:
    explicit Utf8Output(std::ostream& stream);
    ~Utf8Output() override;
    Utf8Output(const Utf8Output&) = delete;
    Utf8Output& operator=(const Utf8Output&) = delete;

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

private:
    void Write(std::string_view text);

    std::ostream& stream_;
    std::streambuf* target_;
    std::string pending_;
};

}  // namespace engine
