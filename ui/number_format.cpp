#include "ui/number_format.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "utils/char_conv.hpp"

namespace ui {
namespace {

constexpr std::array<std::string_view, 11> kSuffixes = {"",  "k", "M", "a", "b", "c",
                                                        "d", "e", "f", "g", "h"};
constexpr int kLastStep = static_cast<int>(kSuffixes.size()) - 1;

// Longest text: "-2147483648" (11) or "340282346.6h" (12).
constexpr std::size_t kBufferSize = 32;

char* WriteInteger(char* first, char* last, std::int64_t value) {
    return std::to_chars(first, last, value).ptr;
}

// Saturating, so out-of-range floats (e.g. -1e20, -inf) do not hit undefined behaviour.
std::int32_t TruncateToInt32(float value) {
    constexpr float kMin = static_cast<float>(std::numeric_limits<std::int32_t>::min());
    if (value <= kMin) return std::numeric_limits<std::int32_t>::min();
    // value < 1000 here, far below the upper end of the range.
    return static_cast<std::int32_t>(value);
}

}  // namespace

void FormatValueTo(float value, std::string& out) {
    if (std::isnan(value)) {
        out.assign("nan");
        return;
    }

    std::array<char, kBufferSize> buffer;
    char* const first = buffer.data();
    char* const last = first + buffer.size();
    char* cursor = first;

    if (value < 1000.0f) {
        cursor = WriteInteger(cursor, last, TruncateToInt32(value));
        out.assign(first, cursor);
        return;
    }
    if (std::isinf(value)) {
        out.assign("inf");
        return;
    }

    // value >= 1000, so the log is >= 3 and the step >= 1.
    int step = static_cast<int>(std::log10(value) / 3.0f);
    double mantissa;
    if (step <= kLastStep) {
        const float scale = std::pow(10.0f, static_cast<float>(3 * step));
        mantissa = value / scale;
    } else {
        // Past the last suffix the mantissa runs into the millions, more digits than a float
        // quotient holds (1e36 would read "999999.9h"); divide in double to show the value.
        step = kLastStep;
        mantissa = static_cast<double>(value) / std::pow(10.0, 3.0 * kLastStep);
    }

    // mantissa < 2^29, so mantissa * 10 + 0.5 loses nothing in double: this rounds half away
    // from zero (the mantissa is positive).
    const double tenths = std::floor(mantissa * 10.0 + 0.5);
    const auto scaled = static_cast<std::int64_t>(tenths);
    cursor = WriteInteger(cursor, last, scaled / 10);
    *cursor++ = '.';
    *cursor++ = static_cast<char>('0' + scaled % 10);
    const std::string_view suffix = kSuffixes[static_cast<std::size_t>(step)];
    for (char c : suffix) *cursor++ = c;
    out.assign(first, cursor);
}

void FormatFixedTo(float value, int decimals, std::string& out) {
    if (!std::isfinite(value)) {
        out.assign(std::isnan(value) ? "nan" : value > 0 ? "inf" : "-inf");
        return;
    }
    // FLT_MAX has 39 integer digits: with 12 separators, a point and 6 decimals, under 64.
    std::array<char, 64> digits;
    const auto written =
        utils::ToCharsFixed(digits.data(), digits.data() + digits.size(),
                            static_cast<double>(value), std::clamp(decimals, 0, 6));
    const std::string_view text(digits.data(),
                                static_cast<std::size_t>(written.ptr - digits.data()));
    const std::size_t sign = text.front() == '-' ? 1 : 0;
    const std::size_t point = std::min(text.find('.'), text.size());
    out.clear();
    out.append(text.substr(0, sign));
    for (std::size_t i = sign; i < point; ++i) {
        if (i > sign && (point - i) % 3 == 0) out.push_back(',');
        out.push_back(text[i]);
    }
    out.append(text.substr(point));
}

std::string FormatValue(float value) {
    std::string out;
    FormatValueTo(value, out);
    return out;
}

}  // namespace ui
