/*
 * Wraps std::from_chars and std::to_chars where the library announces them, and otherwise sends
 * the same calls to the fallback functions built on strtod and snprintf. The fallback keeps the
 * standard result types and error codes. Its writers build the whole text first and leave the
 * bounds check to Put. No terminating null is written, so a caller must take the returned pointer
 * as the end of the text.
 */
#include "utils/char_conv.hpp"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace utils {
namespace fallback {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// All or nothing: a text that does not fit leaves the buffer untouched.
std::to_chars_result Put(char* first, char* last, const std::string& text) {
    if (static_cast<size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

}  // namespace

// `value` changes on success alone. Invalid input returns `first`; an out-of-range number returns
// the end of its text.
std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    // What from_chars takes: [-]digits[.digits][e[+-]digits], or inf, infinity or nan in any
    // case; strtod then reads exactly that text.
    const char* p = first;
    // A leading plus is not skipped, so "+1" fails for want of a digit.
    if (p < last && *p == '-') ++p;
    auto word = [&](const char* w) {
        const size_t n = std::strlen(w);
        if (static_cast<size_t>(last - p) < n) return false;
        // Setting bit 0x20 turns an ASCII capital into its small letter.
        for (size_t i = 0; i < n; ++i)
            if ((p[i] | 0x20) != w[i]) return false;
        p += n;
        return true;
    };
    // The longer word is tried first, or "inf" would match and leave "inity" unread.
    if (!(word("infinity") || word("inf") || word("nan"))) {
        const char* digits = p;
        while (p < last && IsDigit(*p)) ++p;
        bool any = p > digits;
        if (p < last && *p == '.') {
            const char* fraction = ++p;
            while (p < last && IsDigit(*p)) ++p;
            any = any || p > fraction;
        }
        // ".5" and "5." pass; "." and "-" do not.
        if (!any) return {first, std::errc::invalid_argument};
        if (p < last && (*p == 'e' || *p == 'E')) {
            const char* e = p++;
            if (p < last && (*p == '+' || *p == '-')) ++p;
            const char* exponent = p;
            while (p < last && IsDigit(*p)) ++p;
            if (p == exponent) p = e;  // "1e" reads as 1
        }
    }
    // strtod needs a terminating null, which the input range may lack.
    const std::string text(first, p);
    char* end = nullptr;
    errno = 0;
    const double parsed = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return {first, std::errc::invalid_argument};
    // ERANGE may also come with a tiny but nonzero result, which is kept; "1e999" and "1e-999" are
    // reported.
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0))
        return {p, std::errc::result_out_of_range};
    value = parsed;
    return {p, std::errc()};
}

std::to_chars_result ToChars(char* first, char* last, float value, bool fixed) {
    if (std::isnan(value)) return Put(first, last, std::signbit(value) ? "-nan" : "nan");
    if (std::isinf(value)) return Put(first, last, value < 0 ? "-inf" : "inf");
    const std::string sign = std::signbit(value) ? "-" : "";
    if (value == 0) return Put(first, last, sign + "0");
    // The fewest significant digits that read back as the value, from the C library's correctly
    // rounded %e.
    char buffer[48];
    int precision = 1;
    // Nine digits are enough for any float, so the ninth needs no test. 12.5 stops at three.
    for (; precision < 9; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    // Printed again without the sign, which is added at the end; after a full loop the buffer also
    // still holds eight digits instead of nine.
    std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1,
                  std::fabs(static_cast<double>(value)));
    std::string digits;
    const char* p = buffer;
    for (; *p != 'e'; ++p)
        if (IsDigit(*p)) digits += *p;
    const int exponent = std::atoi(p + 1);
    const int n = static_cast<int>(digits.size());

    std::string plain;
    // No fraction is left: 1500 has digits "15" and exponent 3.
    if (exponent >= n - 1) {
        // A whole number is written out exactly, as the standard library does past 2^24.
        std::snprintf(buffer, sizeof buffer, "%.0f", std::fabs(static_cast<double>(value)));
        plain = buffer;
    } else if (exponent >= 0) {
        // 12.5 has digits "125" and exponent 1, so the point goes after two digits.
        plain = digits.substr(0, static_cast<size_t>(exponent + 1)) + "." +
                digits.substr(static_cast<size_t>(exponent + 1));
    } else {
        // 0.05 has digit "5" and exponent -2, so one zero follows the point.
        plain = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
    if (fixed) return Put(first, last, sign + plain);
    std::string scientific = digits.substr(0, 1);
    if (n > 1) scientific += "." + digits.substr(1);
    char e[16];
    std::snprintf(e, sizeof e, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    scientific += e;
    // The shorter form wins and a tie goes to plain: 10000 stays as it is against 1e+04, while
    // 100000 becomes 1e+05.
    return Put(first, last, sign + (plain.size() <= scientific.size() ? plain : scientific));
}

std::to_chars_result ToCharsFixed(char* first, char* last, double value, int precision) {
    if (std::isnan(value)) return Put(first, last, std::signbit(value) ? "-nan" : "nan");
    if (std::isinf(value)) return Put(first, last, value < 0 ? "-inf" : "inf");
    char buffer[400];  // DBL_MAX has 309 integer digits
    std::snprintf(buffer, sizeof buffer, "%.*f", precision, value);
    return Put(first, last, buffer);
}

}  // namespace fallback

#if defined(__cpp_lib_to_chars)
std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
std::to_chars_result ToChars(char* first, char* last, float value) {
    return std::to_chars(first, last, value);
}
std::to_chars_result ToCharsFixed(char* first, char* last, float value) {
    return std::to_chars(first, last, value, std::chars_format::fixed);
}
std::to_chars_result ToCharsFixed(char* first, char* last, double value, int precision) {
    return std::to_chars(first, last, value, std::chars_format::fixed, precision);
}
#else
std::to_chars_result ToCharsFixed(char* first, char* last, double value, int precision) {
    return fallback::ToCharsFixed(first, last, value, precision);
}
std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    return fallback::FromChars(first, last, value);
}
std::to_chars_result ToChars(char* first, char* last, float value) {
    return fallback::ToChars(first, last, value, false);
}
std::to_chars_result ToCharsFixed(char* first, char* last, float value) {
    // The flag skips the length comparison, so 1e7 gives 10000000.
    return fallback::ToChars(first, last, value, true);
}
#endif

}  // namespace utils
