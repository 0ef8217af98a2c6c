#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/gl/font_atlas.hpp"
#include "platform/render/render_list.hpp"

namespace engine {

// A glyph placed on screen: picture pixels, origin bottom-left.
struct GlyphQuad {
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
};

// Places UiText glyphs: one line per '\n', each line aligned in the rect, the block centred
// vertically on the capital height so digits and capitals look centred.
class TextLayout {
public:
    // Appends the visible glyphs to `out`; returns the picture pixels per bake pixel used.
    static float Layout(const FontAtlas& font, std::string_view utf8, const UiText& style,
                        std::vector<GlyphQuad>& out);
    // Width of the widest line and height of all lines, in pixels at `fontSize`.
    static glm::vec2 Measure(const FontAtlas& font, std::string_view utf8, float fontSize);
};

}  // namespace engine
