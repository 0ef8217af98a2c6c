/*
 * Runs short byte strings through the UTF-8 decoder until Next reports the end, and compares the
 * code points it produced.
 */
#include "platform/render/utf8_decoder.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

std::vector<char32_t> Decode(std::string_view text) {
    std::vector<char32_t> out;
    Utf8Decoder decoder(text);
    char32_t c = 0;
    while (decoder.Next(c)) out.push_back(c);
    return out;
}

TEST(Utf8DecoderTest, DecodesValidTextAndReplacesEveryMalformedByte) {
    constexpr char32_t R = Utf8Decoder::kReplacement;
    struct Case {
        const char* name;
        std::string_view text;
        std::vector<char32_t> expected;
    };
    // A malformed sequence costs one replacement per byte, and decoding resumes at the very next
    // byte, so the A after a lone lead byte survives. The literals around "b" and "A" are split
    // because a hex escape would otherwise swallow those letters as further digits.
    const Case cases[] = {
        {"empty", "", {}},
        {"ascii", "Ab1", {'A', 'b', '1'}},
        {"two bytes", "\xC3\xA9", {0xE9}},
        {"three bytes", "\xE2\x82\xAC", {0x20AC}},
        {"four bytes", "\xF0\x9F\x98\x80", {0x1F600}},
        {"stray continuation",
         "a\x80"
         "b",
         {'a', R, 'b'}},
        {"truncated at the end", "\xE2\x82", {R, R}},
        {"lead byte then ascii",
         "\xC3"
         "A",
         {R, 'A'}},
        {"overlong slash", "\xC0\xAF", {R, R}},
        {"surrogate half", "\xED\xA0\x80", {R, R, R}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"invalid lead", "\xFF", {R}},
    };
    for (const auto& c : cases) EXPECT_EQ(Decode(c.text), c.expected) << c.name;
}

}  // namespace
}  // namespace engine
