#pragma once
// Floating-point <charconv> where the standard library lacks it (the browser build's libc++
// parses and prints only integers): the standard functions where they exist, otherwise
// stand-ins from the C library that give the same text, so both builds print the same bytes.

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace utils {

// std::from_chars for a double: no leading space or '+', '.' as the decimal point.
std::from_chars_result FromChars(const char* first, const char* last, double& value);
// std::to_chars for a float: the shortest text that reads back as `value`; plain is the shorter
// of fixed and scientific, fixed on a tie, as std::to_chars(first, last, value) writes it.
std::to_chars_result ToChars(char* first, char* last, float value);
std::to_chars_result ToCharsFixed(char* first, char* last, float value);
// std::to_chars for a double, fixed with `precision` decimals (correctly rounded, as %.*f).
std::to_chars_result ToCharsFixed(char* first, char* last, double value, int precision);

// The whole of `text` as a number: a double or an integer type, in from_chars's syntax (no
// space, no '+'); nullopt when it is empty, malformed, out of range or followed by anything.
template <class T>
std::optional<T> ParseExact(std::string_view text) {
    static_assert(std::is_same_v<T, double> || std::is_integral_v<T>);
    T value{};
    const char* const last = text.data() + text.size();
    std::from_chars_result read;
    if constexpr (std::is_same_v<T, double>) {
        read = FromChars(text.data(), last, value);
    } else {
        read = std::from_chars(text.data(), last, value);
    }
    if (text.empty() || read.ec != std::errc() || read.ptr != last) return std::nullopt;
    return value;
}

// The stand-ins themselves, built everywhere so the tests hold them to the standard functions.
namespace fallback {
std::from_chars_result FromChars(const char* first, const char* last, double& value);
std::to_chars_result ToChars(char* first, char* last, float value, bool fixed);
std::to_chars_result ToCharsFixed(char* first, char* last, double value, int precision);
}  // namespace fallback

}  // namespace utils
