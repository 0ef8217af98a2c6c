/*
 * Rewrites input text for messages one decoded character at a time, copying printable characters
 * as their original bytes and escaping the rest. The decoder's position before and after each step
 * marks which bytes of `raw` the character came from.
 */
#include "app/scene_file/echo_text.hpp"

#include <cstdio>

#include "platform/render/utf8_decoder.hpp"

namespace app {
namespace {

// Code points that move, hide or reorder text on a terminal although they are valid UTF-8.
bool IsInvisibleControl(char32_t c) {
    return (c >= 0x80 && c <= 0x9F) || c == 0x200E || c == 0x200F || c == 0x2028 || c == 0x2029 ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

// The buffer holds a two-character prefix, up to eight hex digits and the final NUL.
void AppendHex(std::string& out, const char* format, unsigned value) {
    char buf[12];
    std::snprintf(buf, sizeof buf, format, value);
    out += buf;
}

}  // namespace

std::string EchoText(std::string_view raw, size_t length) {
    std::string out;
    engine::Utf8Decoder decoder(raw);
    size_t start = 0;
    size_t shown = 0;
    char32_t c = 0;
    while (decoder.Next(c)) {
        const size_t end = decoder.Position();
        // Tested only once a further character exists, so "abc" at length 3 stays "abc" and at
        // length 2 becomes "ab...". An escape counts as one character, so the output can be longer
        // than `length`.
        if (shown == length) {
            out += "...";
            break;
        }
        ++shown;
        const std::string_view bytes = raw.substr(start, end - start);
        start = end;
        // The decoder gives the replacement character for bytes it cannot decode; a genuine U+FFFD
        // in the input has exactly these three bytes and is kept.
        if (c == engine::Utf8Decoder::kReplacement && bytes != "\xEF\xBF\xBD") {
            AppendHex(out, "\\x%02X", static_cast<unsigned char>(bytes[0]));
        } else if (c == '\\' || c == '"') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c < 0x20 || c == 0x7F) {
            AppendHex(out, "\\x%02X", static_cast<unsigned>(c));
        } else if (IsInvisibleControl(c)) {
            AppendHex(out, "\\u%04X", static_cast<unsigned>(c));
        } else {
            out += bytes;
        }
    }
    return out;
}

}  // namespace app
