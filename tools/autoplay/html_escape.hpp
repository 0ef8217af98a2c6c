#pragma once
// Text made safe for HTML and SVG: in element content and in quoted attribute values alike.

#include <string>
#include <string_view>

namespace app {

// Replaces & < > " ' with their character references. Bytes below 0x20 other than tab and
// newline, which neither format allows, become U+FFFD.
std::string EscapeHtml(std::string_view text);

}  // namespace app
