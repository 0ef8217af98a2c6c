/*
 * Compares the fallback number conversions with the standard library's own, used as the reference,
 * on the same inputs. Printing is checked in shortest, fixed and fixed-precision form, and reading
 * by error code, stopping point and value. The test therefore needs a standard library that has
 * the floating-point overloads of to_chars and from_chars.
 */
#include "utils/char_conv.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace utils {
namespace {

// The stand-ins the browser build uses must print and read exactly as the standard functions.
TEST(CharConvFallback, PrintsFloatsAsToCharsDoes) {
    // Chosen around the edges: signed zero, the smallest denormal 1e-45, the smallest normal
    // value, 2^24, and both sides of the switch between fixed and scientific, such as 9999999 and
    // 1e7.
    const float values[] = {0.0f,
                            -0.0f,
                            1.0f,
                            -1.0f,
                            0.1f,
                            0.5f,
                            12.5f,
                            3.14159265f,
                            100.0f,
                            1e6f,
                            1234567.0f,
                            9999999.0f,
                            1e7f,
                            1.5e7f,
                            3.4e38f,
                            1e-5f,
                            1.25e-5f,
                            9.9e-6f,
                            1e-10f,
                            1.17549435e-38f,
                            1e-45f,
                            16777216.0f,
                            0.3f,
                            2.0f / 3,
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    for (const float v : values) {
        for (const bool fixed : {false, true}) {
            // 64 characters hold the longest fixed text here, a zero and point followed by 45
            // decimals for 1e-45.
            char expected[64], got[64];
            const auto e = fixed
                               ? std::to_chars(expected, expected + 64, v, std::chars_format::fixed)
                               : std::to_chars(expected, expected + 64, v);
            const auto g = fallback::ToChars(got, got + 64, v, fixed);
            ASSERT_EQ(g.ec, std::errc());
            // to_chars writes no terminating zero, so the end pointer gives the length.
            EXPECT_EQ(std::string(got, g.ptr), std::string(expected, e.ptr))
                << v << (fixed ? " fixed" : " plain");
        }
    }
    for (const float v : values) {
        for (int precision = 0; precision <= 6; ++precision) {
            char expected[400], got[400];
            // Float to double is exact, so the reference rounds the same value.
            const auto e = std::to_chars(expected, expected + 400, static_cast<double>(v),
                                         std::chars_format::fixed, precision);
            const auto g = fallback::ToCharsFixed(got, got + 400, v, precision);
            EXPECT_EQ(std::string(got, g.ptr), std::string(expected, e.ptr))
                << v << " " << precision;
        }
    }
    // The text 12.5 needs four characters.
    char small[2];
    EXPECT_EQ(fallback::ToChars(small, small + 2, 12.5f, true).ec, std::errc::value_too_large);
}

TEST(CharConvFallback, ReadsDoublesAsFromCharsDoes) {
    const char* texts[] = {"0",    "1",   "-2.5", "0.0333", "1e3",   "1E-2",   ".5",  "5.",
                           "1e",   "1e+", "inf",  "-INF",   "nan",   "",       "+1",  " 1",
                           "0x10", "-",   ".",    "e5",     "1e999", "1.5abc", "12,5"};
    for (const char* text : texts) {
        const std::string s(text);
        double expected = -7, got = -7;
        const auto e = std::from_chars(s.data(), s.data() + s.size(), expected);
        const auto g = fallback::FromChars(s.data(), s.data() + s.size(), got);
        EXPECT_EQ(g.ec, e.ec) << '"' << s << '"';
        // The stopping point matters as much as the value: 1.5abc ends after three characters and
        // 1e after one, its exponent being incomplete.
        EXPECT_EQ(g.ptr - s.data(), e.ptr - s.data()) << '"' << s << '"';
        // NaN compares unequal to itself, and after an error there is no parsed value to compare.
        if (e.ec == std::errc() && !std::isnan(expected)) {
            EXPECT_EQ(got, expected) << '"' << s << '"';
        }
    }
}

}  // namespace
}  // namespace utils
