/*
 * Checks how app::EchoText makes text from a file or script fit to show in a message: readable
 * UTF-8 passes through, while control bytes, malformed sequences and invisible direction marks
 * become visible escapes.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "app/scene_file/echo_text.hpp"

namespace {

TEST(EchoText, NoByteOfTheInputActsOnTheTerminal) {
    using namespace std::string_literals;
    struct Case {
        const char* name;
        std::string raw;
        const char* echoed;
    };
    // Some literals are split in two because a hex escape takes in all hex digits that follow:
    // \x9B31 would be read as one escape. The s suffix keeps the text after the NUL.
    const Case cases[] = {
        {"plain", "moveOffset", "moveOffset"},
        {"UTF-8 kept", "caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC"},
        {"escape sequence", "\x1B[31mred\x1B[0m", "\\x1B[31mred\\x1B[0m"},
        {"NUL and bell", "a\0b\x07"s, "a\\x00b\\x07"},
        {"tab, newline, return", "a\tb\nc\rd", "a\\tb\\nc\\rd"},
        {"delete", "a\x7F", "a\\x7F"},
        {"not UTF-8", "\xFF\xFE", "\\xFF\\xFE"},
        {"cut-off sequence", "ok\xE2\x82", "ok\\xE2\\x82"},
        {"overlong slash", "\xC0\xAF", "\\xC0\\xAF"},
        {"backslash and quote", "a\\\"b", "a\\\\\\\"b"},
        {"C1 control sequence introducer",
         "\xC2\x9B"
         "31m",
         "\\u009B31m"},
        {"right-to-left override",
         "abc\xE2\x80\xAE"
         "def",
         "abc\\u202Edef"},
        {"replacement character kept", "\xEF\xBF\xBD", "\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) EXPECT_EQ(app::EchoText(c.raw), c.echoed) << c.name;
}

// Text of exactly the bound gets no dots. The bound counts characters of the input, not bytes or
// the longer escapes written for them.
TEST(EchoText, LongValueIsCutAtWholeCharacters) {
    EXPECT_EQ(app::EchoText(std::string(app::kEchoLength, 'a')),
              std::string(app::kEchoLength, 'a'));
    EXPECT_EQ(app::EchoText(std::string(10'000'000, 'a')),
              std::string(app::kEchoLength, 'a') + "...");
    // Three characters shown: two letters of two bytes each and one escaped byte.
    EXPECT_EQ(app::EchoText("\xC3\xA9\xC3\xA9\x1B\xC3\xA9", 3), "\xC3\xA9\xC3\xA9\\x1B...");
}

}  // namespace
