/*
 * Bakes a TrueType font into one texture of signed distance fields, with the metrics needed to lay
 * text out. Build renders the wanted glyphs, packs their rectangles into the smallest listed size
 * that fits, then copies bitmaps and fills the lookup tables in codepoint order. Glyph and Kerning
 * afterwards read only those tables, so neither the font data nor stb is needed after Build. Glyph
 * relies on the sorted order and on the '?' slot that Build guarantees.
 */
#include "platform/render/gl/font_atlas.hpp"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

namespace engine {
namespace {

constexpr int kPadding = 6;   // bake pixels of distance field around each glyph
constexpr int kOnEdge = 128;  // distance-field value on the outline
constexpr char32_t kExtraSymbols[] = {
    0x2026,                          // ellipsis
    0x2022,                          // bullet
    0x20AC,                          // euro
    0x2190, 0x2191, 0x2192, 0x2193,  // arrows
    0x2605,                          // star
    0x2713,                          // check mark
    0x2764,                          // heart
};

std::vector<char32_t> WantedCodepoints() {
    std::vector<char32_t> wanted;
    for (char32_t c = 32; c <= 126; ++c) wanted.push_back(c);
    for (char32_t c = 160; c <= 255; ++c) wanted.push_back(c);
    for (char32_t c : kExtraSymbols) wanted.push_back(c);
    return wanted;
}

struct FreeStb {
    // The bitmaps come from stb's allocator, so they must go back through its own free function
    // rather than delete.
    void operator()(unsigned char* p) const { stbtt_FreeSDF(p, nullptr); }
};

struct BakedGlyph {
    char32_t codepoint;
    std::unique_ptr<unsigned char, FreeStb> bitmap;  // may be absent (space)
    int width = 0, height = 0, xoff = 0, yoff = 0;
    float advance = 0.0f;
};

}  // namespace

std::optional<FontAtlas> FontAtlas::Build(std::span<const unsigned char> ttf, float bakePixelHeight,
                                          std::string& error) {
    stbtt_fontinfo info;
    // Empty data takes the failure path before stb can read from it.
    const int offset = ttf.empty() ? -1 : stbtt_GetFontOffsetForIndex(ttf.data(), 0);
    if (offset < 0 || stbtt_InitFont(&info, ttf.data(), offset) == 0) {
        error = "font data is not a TrueType font (" + std::to_string(ttf.size()) + " bytes)";
        return std::nullopt;
    }
    FontAtlas atlas;
    // The scale maps font units so that ascent minus descent equals bakePixelHeight; every metric
    // below is multiplied by it.
    const float scale = stbtt_ScaleForPixelHeight(&info, bakePixelHeight);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    atlas.bakeSize_ = bakePixelHeight;
    atlas.ascent_ = ascent * scale;
    atlas.descent_ = descent * scale;
    atlas.lineGap_ = lineGap * scale;
    atlas.distanceRange_ = static_cast<float>(kPadding);
    int capX0 = 0, capY0 = 0, capX1 = 0, capY1 = 0;
    if (stbtt_GetCodepointBox(&info, 'H', &capX0, &capY0, &capX1, &capY1) != 0) {
        atlas.capHeight_ = capY1 * scale;
    } else {
        // Without an 'H' to measure, capital height is estimated from the ascent.
        atlas.capHeight_ = atlas.ascent_ * 0.7f;
    }

    std::vector<BakedGlyph> baked;
    // The field drops 128 / 6, about 21.3, per pixel: 128 on the outline, about 64 three pixels
    // outside and 0 at six, where the padding ends.
    const float pixelDistScale = static_cast<float>(kOnEdge) / kPadding;
    for (char32_t c : WantedCodepoints()) {
        const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(c));
        // Index 0 means the font lacks the character. Skipping it lets Glyph fall back to '?'
        // instead.
        if (index == 0) continue;  // not in this font
        BakedGlyph g{c, nullptr};
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
        g.advance = advance * scale;
        g.bitmap.reset(stbtt_GetGlyphSDF(&info, scale, index, kPadding, kOnEdge, pixelDistScale,
                                         &g.width, &g.height, &g.xoff, &g.yoff));
        baked.push_back(std::move(g));
    }
    // Glyph indexes with fallback_ unchecked, so a font without '?' has to fail here.
    if (std::none_of(baked.begin(), baked.end(),
                     [](const BakedGlyph& g) { return g.codepoint == '?'; })) {
        error = "font has no '?' glyph to stand in for missing characters";
        return std::nullopt;
    }

    std::vector<stbrp_rect> rects(baked.size());
    for (std::size_t i = 0; i < baked.size(); ++i) {
        rects[i].id = static_cast<int>(i);
        // The extra column and row keep neighbouring glyphs from touching. Glyphs without a bitmap
        // take no space but keep an entry, since their advance is still needed.
        rects[i].w = baked[i].bitmap ? baked[i].width + 1 : 0;
        rects[i].h = baked[i].bitmap ? baked[i].height + 1 : 0;
    }
    const int sizes[][2] = {{512, 512}, {1024, 512}, {1024, 1024}, {2048, 1024}, {2048, 2048}};
    bool packed = false;
    for (const auto& size : sizes) {
        // One node per pixel of width lets stb pack without rounding widths up. Context and nodes
        // are made anew for each size, so a failed attempt leaves nothing behind.
        std::vector<stbrp_node> nodes(static_cast<std::size_t>(size[0]));
        stbrp_context context;
        stbrp_init_target(&context, size[0], size[1], nodes.data(), static_cast<int>(nodes.size()));
        if (stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size())) == 1) {
            atlas.width_ = size[0];
            atlas.height_ = size[1];
            packed = true;
            break;
        }
    }
    if (!packed) {
        error = "glyphs at " + std::to_string(bakePixelHeight) + " px do not fit a 2048x2048 atlas";
        return std::nullopt;
    }

    atlas.pixels_.assign(static_cast<std::size_t>(atlas.width_) * atlas.height_, 0);
    // GlyphSlot does a binary search, and the extra symbols are not listed in ascending order.
    // Each rect's id still leads to its baked glyph after sorting.
    std::sort(rects.begin(), rects.end(), [&](const stbrp_rect& a, const stbrp_rect& b) {
        return baked[a.id].codepoint < baked[b.id].codepoint;
    });
    const float invW = 1.0f / atlas.width_, invH = 1.0f / atlas.height_;
    for (const auto& rect : rects) {
        const BakedGlyph& g = baked[rect.id];
        FontGlyph glyph;
        glyph.advance = g.advance;
        if (g.bitmap) {
            for (int row = 0; row < g.height; ++row) {
                std::copy_n(g.bitmap.get() + static_cast<std::size_t>(row) * g.width, g.width,
                            atlas.pixels_.begin() + static_cast<std::ptrdiff_t>(
                                                        (rect.y + row) * atlas.width_ + rect.x));
            }
            glyph.visible = true;
            glyph.x0 = static_cast<float>(g.xoff);
            glyph.x1 = static_cast<float>(g.xoff + g.width);
            // stb measures offsets downwards from the baseline, so signs flip: yoff -20 with
            // height 26 gives y1 = 20 and y0 = -6.
            glyph.y1 = static_cast<float>(-g.yoff);
            glyph.y0 = static_cast<float>(-(g.yoff + g.height));
            // Atlas row 0 is uploaded first, so v grows downwards in the bitmap.
            glyph.u0 = rect.x * invW;
            glyph.u1 = (rect.x + g.width) * invW;
            glyph.v0 = (rect.y + g.height) * invH;
            glyph.v1 = rect.y * invH;
        }
        atlas.codepoints_.push_back(g.codepoint);
        atlas.glyphs_.push_back(glyph);
    }
    // Only valid once codepoints_ is complete, because the slot is a position in the sorted list.
    atlas.fallback_ = atlas.GlyphSlot('?');

    atlas.kerning_.assign(kKernSpan * kKernSpan, 0.0f);
    for (char32_t a = kKernFirst; a <= kKernLast; ++a) {
        for (char32_t b = kKernFirst; b <= kKernLast; ++b) {
            const int advance =
                stbtt_GetCodepointKernAdvance(&info, static_cast<int>(a), static_cast<int>(b));
            // Rows are left characters, columns right ones. 'A' (65) before 'V' (86) is 33 * 95 +
            // 54 = 3189.
            atlas.kerning_[(a - kKernFirst) * kKernSpan + (b - kKernFirst)] = advance * scale;
        }
    }
    return atlas;
}

int FontAtlas::GlyphSlot(char32_t codepoint) const {
    const auto it = std::lower_bound(codepoints_.begin(), codepoints_.end(), codepoint);
    // lower_bound yields the first codepoint not below the one sought, so a gap in the list shows
    // up as a different value.
    if (it == codepoints_.end() || *it != codepoint) return -1;
    return static_cast<int>(it - codepoints_.begin());
}

const FontGlyph& FontAtlas::Glyph(char32_t codepoint) const {
    const int slot = GlyphSlot(codepoint);
    return glyphs_[static_cast<std::size_t>(slot >= 0 ? slot : fallback_)];
}

float FontAtlas::Kerning(char32_t left, char32_t right) const {
    // Checked before subtracting, as char32_t is unsigned and a smaller value would wrap to a huge
    // index.
    if (left < kKernFirst || left > kKernLast || right < kKernFirst || right > kKernLast)
        return 0.0f;
    return kerning_[(left - kKernFirst) * kKernSpan + (right - kKernFirst)];
}

}  // namespace engine
