// Reads a number that is the whole of a text: command-line values and script words, where
// "12abc", " 12", "" and a value the type cannot hold are mistakes to report, not numbers.
#pragma once

#include <charconv>
#include <cmath>
#include <optional>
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

}  // namespace engine
