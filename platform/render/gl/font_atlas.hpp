#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// One glyph at the bake size. Coordinates are pixels relative to the pen on the baseline, y up.
struct FontGlyph {
    float advance = 0.0f;
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;  // quad, bottom-left to top-right
    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;  // atlas coordinates of (x0, y0), (x1, y1)
    bool visible = false;                              // false for spaces
};

// Signed-distance glyph atlas baked from a TrueType font: one size scales to any text size and
// gives smooth edges and outlines. Holds Latin-1, a few symbols, and '?' for everything else.
class FontAtlas {
public:
    // nullopt with a reason when the font cannot be read or the glyphs do not fit.
    static std::optional<FontAtlas> Build(std::span<const unsigned char> ttf, float bakePixelHeight,
                                          std::string& error);

    const FontGlyph& Glyph(char32_t codepoint) const;
    // Extra advance between two glyphs at the bake size (negative pulls them together).
    float Kerning(char32_t left, char32_t right) const;

    float BakeSize() const { return bakeSize_; }  // ascent - descent, pixels
    float Ascent() const { return ascent_; }
    float Descent() const { return descent_; }  // negative
    float LineGap() const { return lineGap_; }
    float CapHeight() const { return capHeight_; }
    // Bake pixels over which the distance field falls from the edge (0.5) to 0.
    float DistanceRange() const { return distanceRange_; }

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }  // one byte a texel

private:
    FontAtlas() = default;
    int GlyphSlot(char32_t codepoint) const;

    static constexpr char32_t kKernFirst = 32;
    static constexpr char32_t kKernLast = 126;
    static constexpr std::size_t kKernSpan = kKernLast - kKernFirst + 1;

    float bakeSize_ = 0.0f;
    float ascent_ = 0.0f, descent_ = 0.0f, lineGap_ = 0.0f, capHeight_ = 0.0f;
    float distanceRange_ = 0.0f;
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::vector<char32_t> codepoints_;  // sorted, parallel to glyphs_
    std::vector<FontGlyph> glyphs_;
    int fallback_ = 0;
    std::vector<float> kerning_;  // printable ASCII pairs
};

}  // namespace engine
