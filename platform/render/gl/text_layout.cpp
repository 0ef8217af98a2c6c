/*
 * Places text by measuring at the font's bake size first and scaling afterwards. Layout and
 * Measure share the line splitter and the width walk, so both count lines and widths the same way;
 * Layout then walks each line again to emit glyphs with a moving pen and a falling baseline.
 */
#include "platform/render/gl/text_layout.hpp"

#include <algorithm>

#include "platform/render/utf8_decoder.hpp"

namespace engine {
namespace {

// Width of one line at the bake size.
float LineWidth(const FontAtlas& font, std::string_view line) {
    Utf8Decoder decoder(line);
    float width = 0.0f;
    char32_t previous = 0;
    char32_t c = 0;
    while (decoder.Next(c)) {
        width += font.Kerning(previous, c) + font.Glyph(c).advance;
        previous = c;
    }
    return width;
}

// Visits at least one line: an empty string gives one empty line, and a text ending in a line
// break gives an empty last line.
template <typename Visit>
void ForEachLine(std::string_view text, Visit visit) {
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        visit(text.substr(start,
                          end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return;
        start = end + 1;
    }
}

float LineHeight(const FontAtlas& font) {
    return font.Ascent() - font.Descent() + font.LineGap();
}

}  // namespace

glm::vec2 TextLayout::Measure(const FontAtlas& font, std::string_view utf8, float fontSize) {
    const float scale = fontSize / font.BakeSize();
    float widest = 0.0f;
    int lines = 0;
    ForEachLine(utf8, [&](std::string_view line) {
        widest = std::max(widest, LineWidth(font, line));
        ++lines;
    });
    // The gap lies between lines only, so three lines have two gaps.
    return {widest * scale, (lines * LineHeight(font) - font.LineGap()) * scale};
}

float TextLayout::Layout(const FontAtlas& font, std::string_view utf8, const UiText& style,
                         std::vector<GlyphQuad>& out) {
    float scale = std::max(style.fontSize, 0.0f) / font.BakeSize();
    int lines = 0;
    float widest = 0.0f;
    ForEachLine(utf8, [&](std::string_view line) {
        widest = std::max(widest, LineWidth(font, line));
        ++lines;
    });
    // Widths are still at bake size: a widest line of 200 in a rect of width 100 sets the scale to
    // 0.5. Height is not fitted.
    if (style.shrinkToFit && widest * scale > style.rect.width && widest > 0.0f) {
        scale = std::max(style.rect.width, 0.0f) / widest;
    }
    if (scale <= 0.0f) return 0.0f;

    const float lineHeight = LineHeight(font) * scale;
    const float centreY = style.rect.y + style.rect.height * 0.5f;
    // With centre 50, two lines of height 20 and capitals of 10, the first baseline is 50 + 10 - 5
    // = 55 and the second 35, so the capitals span 35 to 65 around the centre.
    float baseline = centreY + (lines - 1) * lineHeight * 0.5f - font.CapHeight() * scale * 0.5f;
    ForEachLine(utf8, [&](std::string_view line) {
        const float width = LineWidth(font, line) * scale;
        float pen = style.rect.x;
        if (style.align == TextAlign::Center) pen += (style.rect.width - width) * 0.5f;
        if (style.align == TextAlign::Right) pen += style.rect.width - width;
        Utf8Decoder decoder(line);
        char32_t previous = 0;
        char32_t c = 0;
        while (decoder.Next(c)) {
            pen += font.Kerning(previous, c) * scale;
            const FontGlyph& glyph = font.Glyph(c);
            // A glyph that is not visible still advances the pen below.
            if (glyph.visible) {
                out.push_back({pen + glyph.x0 * scale, baseline + glyph.y0 * scale,
                               pen + glyph.x1 * scale, baseline + glyph.y1 * scale, glyph.u0,
                               glyph.v0, glyph.u1, glyph.v1});
            }
            pen += glyph.advance * scale;
            previous = c;
        }
        baseline -= lineHeight;
    });
    return scale;
}

}  // namespace engine
