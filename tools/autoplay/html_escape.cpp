/*
 * Copies text byte by byte, swapping the markup characters for references. It does not recognise
 * existing references, so text must pass through it once only.
 */
#include "tools/autoplay/html_escape.hpp"

namespace app {

std::string EscapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is
                // signed, and each would be replaced.
                if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n') {
                    out += "\xef\xbf\xbd";
                } else {
                    out += c;
                }
                break;
        }
    }
    return out;
}

}  // namespace app
