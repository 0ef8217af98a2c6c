/*
 * Decodes one code point per call, checking the lead byte, the length, the continuation bytes and
 * finally the value. A failure at any stage gives the replacement and advances a single byte, so
 * the caller's loop always moves forward.
 */
#include "platform/render/utf8_decoder.hpp"

namespace engine {

bool Utf8Decoder::Next(char32_t& codepoint) {
    if (position_ >= text_.size()) return false;
    const auto lead = static_cast<unsigned char>(text_[position_]);
    std::size_t length = 0;
    char32_t value = 0;
    // Smallest value that needs this length: C0 80 decodes to 0, below 0x80, and is refused as
    // overlong.
    char32_t minimum = 0;
    if (lead < 0x80) {
        codepoint = lead;
        ++position_;
        return true;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
        minimum = 0x10000;
    } else {
        codepoint = kReplacement;
        ++position_;
        return true;
    }
    // Must come before the loop, which reads up to length - 1 bytes past the lead.
    if (position_ + length > text_.size()) {
        codepoint = kReplacement;
        ++position_;
        return true;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text_[position_ + i]);
        if ((byte & 0xC0) != 0x80) {
            codepoint = kReplacement;
            ++position_;
            return true;
        }
        // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        value = (value << 6) | (byte & 0x3F);
    }
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    if (value < minimum || value > 0x10FFFF || surrogate) {
        codepoint = kReplacement;
        ++position_;
        return true;
    }
    codepoint = value;
    position_ += length;
    return true;
}

}  // namespace engine
