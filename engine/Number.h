// Reads a number that is the whole of a text: command-line values and script words, where
// "12abc", " 12", "" and a value the type cannot hold are mistakes to report, not numbers; and
// the one bound check of the counts and lengths of time that data files give.
#pragma once

#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace engine {

/// `text` as a T, or nothing unless every character belongs to the number and the value fits
/// T; a floating-point value must also be finite.
template <typename T>
std::optional<T> ParseWholeNumber(std::string_view text) {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc{} || stop != end) {
        return std::nullopt;
    }
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) {
            return std::nullopt;
        }
    }
    return value;
}

/// Why `value`, read as `field` of a data file, cannot be used, or nothing when it lies from
/// `least` to `most`. A file may hold any number its type can, and a count is what the game
/// allocates or loops over: a pool of a billion nuts ends the process, so each count has the
/// bound the game is made for and one beyond it is refused with the field named.
template <typename T>
std::optional<std::string> OutsideBounds(std::string_view field, T value, T least, T most) {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
    // A NaN compares false either way, so it is refused here too.
    if (value >= least && value <= most) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << '"' << field << "\" is " << value << "; it must be from " << least << " to " << most;
    return text.str();
}

}  // namespace engine
