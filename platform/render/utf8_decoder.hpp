#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

// Walks the code points of UTF-8 text. Malformed input (stray continuation bytes, truncated or
// overlong sequences, surrogates, values past U+10FFFF) yields U+FFFD and resumes at the next byte,
// so text from a file can never derail the decoder.
class Utf8Decoder {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    explicit Utf8Decoder(std::string_view text) : text_(text) {}

    // False at the end of the text.
    bool Next(char32_t& codepoint);
    // Bytes read so far: the end of the code point Next gave last.
    std::size_t Position() const { return position_; }

private:
    std::string_view text_;
    std::size_t position_ = 0;
};

}  // namespace engine
