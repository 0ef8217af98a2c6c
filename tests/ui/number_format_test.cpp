#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "ui/composite_format.hpp"
#include "ui/number_format.hpp"

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

struct ValueCase {
    float value;
    std::string_view expected;
};

constexpr ValueCase kValueCases[] = {
    // Below 1000: truncated toward zero, no suffix.
    {99.9f, "99"},
    {0.0f, "0"},
    {0.5f, "0"},
    {-1.5f, "-1"},
    {-1.0f, "-1"},
    {999.99f, "999"},
    {-5000.0f, "-5000"},
    // Out of the 32-bit range below zero saturates instead of overflowing.
    {-1e20f, "-2147483648"},
    {-kInf, "-2147483648"},
    // Steps.
    {1000.0f, "1.0k"},
    {1500.0f, "1.5k"},
    {12345.0f, "12.3k"},
    {2500000.0f, "2.5M"},
    {1e9f, "1.0a"},
    {1e30f, "1.0h"},
    // Halfway mantissas round away from zero.
    {1250.0f, "1.3k"},
    {2250.0f, "2.3k"},
    // Rounding never carries into the next step.
    {999999.0f, "1000.0k"},
    // No suffix past "h": the mantissa grows.
    {1e33f, "1000.0h"},
    {1e36f, "1000000.0h"},
    {FLT_MAX, "340282346.6h"},
    {kInf, "inf"},
    {std::numeric_limits<float>::quiet_NaN(), "nan"},
};

TEST(FormatValue, WritesCompactText) {
    // One buffer for every case: a longer earlier result must not leak into a shorter one.
    std::string reused;
    for (const ValueCase& c : kValueCases) {
        SCOPED_TRACE(testing::Message() << "value " << c.value);
        EXPECT_EQ(ui::FormatValue(c.value), c.expected);
        ui::FormatValueTo(c.value, reused);
        EXPECT_EQ(reused, c.expected);
    }
}

TEST(FormatValue, ReusesTheCallersBuffer) {
    std::string out;
    out.reserve(64);
    const char* const storage = out.data();
    for (const ValueCase& c : kValueCases) {
        ui::FormatValueTo(c.value, out);
        EXPECT_EQ(out.data(), storage) << "value " << c.value;
    }
}

struct CompositeCase {
    std::string_view format;
    std::string_view arg;
    std::string_view expected;
};

constexpr CompositeCase kCompositeCases[] = {
    {"{0} lvl", "3", "3 lvl"},
    {"{0:#}$", "20", "20$"},
    {"{0:#}$", "1.5k", "1.5k$"},
    {"{0:#,##0.00}/sec", "0", "0/sec"},
    {"x{0}y{0}z", "7", "x7y7z"},
    {"{00}", "7", "7"},
    {"MAX", "12", "MAX"},
    {"", "12", ""},
    {"{{x}}", "12", "{x}"},
    {"{{{0}}}", "5", "{5}"},
    // Malformed: the format comes back as written.
    {"{0", "5", "{0"},
    {"{0:#", "5", "{0:#"},
    {"{", "5", "{"},
    {"}", "5", "}"},
    {"{0}}", "5", "{0}}"},
    {"{1} lvl", "5", "{1} lvl"},
    {"{01}", "5", "{01}"},
    {"{}", "5", "{}"},
    {"{x}", "5", "{x}"},
    {"{ 0}", "5", "{ 0}"},
    {"{0:a{b}", "5", "{0:a{b}"},
    {"ok {0} then {1}", "5", "ok {0} then {1}"},
};

TEST(ApplyComposite, FillsTheFirstArgument) {
    std::string reused;
    for (const CompositeCase& c : kCompositeCases) {
        SCOPED_TRACE(testing::Message() << "format \"" << c.format << "\" arg \"" << c.arg << '"');
        EXPECT_EQ(ui::ApplyComposite(c.format, c.arg), c.expected);
        ui::ApplyComposite(c.format, c.arg, reused);
        EXPECT_EQ(reused, c.expected);
    }
}

TEST(ApplyComposite, ReusesTheCallersBuffer) {
    std::string out;
    out.reserve(128);
    const char* const storage = out.data();
    for (const CompositeCase& c : kCompositeCases) {
        ui::ApplyComposite(c.format, c.arg, out);
        EXPECT_EQ(out.data(), storage) << "format \"" << c.format << '"';
    }
}

}  // namespace
