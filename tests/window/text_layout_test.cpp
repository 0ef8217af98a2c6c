/*
 * Checks how text becomes glyph quads, against a real atlas built from the embedded font. One
 * atlas is built before the first fixture test and shared by the rest, which only read it. Measure
 * supplies expected widths, Layout fills a quad list and returns the scale it used, and Bounds
 * turns those quads into an extent to compare with the rect. The last test needs no atlas and
 * feeds the builder bad input instead.
 */
#include "platform/render/gl/text_layout.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/gl/embedded_font.hpp"

namespace engine {
namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        font_ = std::make_unique<FontAtlas>(*FontAtlas::Build(EmbeddedFont(), 48.0f, error));
    }
    static void TearDownTestSuite() { font_.reset(); }

    struct Extent {
        float left, right, bottom, top;
    };
    // The extent starts inside out, so the first quad replaces all four values. With no quads it
    // stays inverted, which is why callers need a layout that produced some.
    static Extent Bounds(const std::vector<GlyphQuad>& quads) {
        Extent e{1e9f, -1e9f, 1e9f, -1e9f};
        for (const auto& q : quads) {
            e.left = std::min(e.left, q.x0);
            e.right = std::max(e.right, q.x1);
            e.bottom = std::min(e.bottom, q.y0);
            e.top = std::max(e.top, q.y1);
        }
        return e;
    }

    static std::unique_ptr<FontAtlas> font_;
};
std::unique_ptr<FontAtlas> TextLayoutTest::font_;

TEST_F(TextLayoutTest, AlignsEachLineInItsRectAndCentresCapitalsVertically) {
    struct Case {
        TextAlign align;
        float expectedLeft;  // where the ink of "HUD" starts, give or take the padding
    };
    const UiRect rect{100.0f, 200.0f, 400.0f, 80.0f};
    const float width = TextLayout::Measure(*font_, "HUD", 40.0f).x;
    // In a rect spanning x 100 to 500, a text 80 wide would start at 100, 260 or 420.
    const Case cases[] = {
        {TextAlign::Left, rect.x},
        {TextAlign::Center, rect.x + (rect.width - width) / 2},
        {TextAlign::Right, rect.x + rect.width - width},
    };
    for (const auto& c : cases) {
        UiText style;
        style.rect = rect;
        style.fontSize = 40.0f;
        style.align = c.align;
        std::vector<GlyphQuad> quads;
        const float scale = TextLayout::Layout(*font_, "HUD", style, quads);
        ASSERT_EQ(quads.size(), 3u);
        // Each quad reaches past the ink by the distance field's margin, which shrinks with the
        // text, so the returned scale converts it to rect units.
        const float padding = font_->DistanceRange() * scale;
        const Extent e = Bounds(quads);
        EXPECT_NEAR(e.left + padding, c.expectedLeft, 4.0f) << static_cast<int>(c.align);
        // Capitals sit with their middle on the rect's middle.
        EXPECT_NEAR((e.top - padding + e.bottom + padding) / 2, rect.y + rect.height / 2, 1.5f);
    }
}

TEST_F(TextLayoutTest, ShrinkToFitKeepsTheWidestLineInsideTheRect) {
    UiText style;
    style.rect = {0.0f, 0.0f, 120.0f, 50.0f};
    style.fontSize = 48.0f;
    style.align = TextAlign::Left;
    style.shrinkToFit = true;
    const std::string text = "short\nA MUCH LONGER LINE";
    // Without a line that overflows at full size, the shrinking checks below would pass without
    // testing anything.
    ASSERT_GT(TextLayout::Measure(*font_, text, style.fontSize).x, style.rect.width);
    std::vector<GlyphQuad> quads;
    const float scale = TextLayout::Layout(*font_, text, style, quads);
    const float padding = font_->DistanceRange() * scale;
    const Extent e = Bounds(quads);
    EXPECT_GE(e.left + padding, style.rect.x - 1.0f);
    EXPECT_LE(e.right - padding, style.rect.x + style.rect.width + 1.0f);

    style.shrinkToFit = false;
    // Emptied so that Bounds sees just the unshrunk quads.
    quads.clear();
    TextLayout::Layout(*font_, text, style, quads);
    EXPECT_GT(Bounds(quads).right, style.rect.x + style.rect.width) << "no shrinking unless asked";
}

TEST_F(TextLayoutTest, LinesStackDownwardsAroundTheRectCentre) {
    UiText style;
    style.rect = {0.0f, 0.0f, 300.0f, 300.0f};
    style.fontSize = 30.0f;
    std::vector<GlyphQuad> one, two;
    TextLayout::Layout(*font_, "H", style, one);
    TextLayout::Layout(*font_, "H\nH", style, two);
    ASSERT_EQ(one.size(), 1u);
    ASSERT_EQ(two.size(), 2u);
    // Both quads hold the same letter, so their offset from the baseline cancels out and the
    // difference is the line pitch. It is positive because y grows upwards.
    const float lineHeight = two[0].y0 - two[1].y0;
    EXPECT_GT(lineHeight, style.fontSize * 0.9f);
    EXPECT_NEAR((two[0].y0 + two[1].y0) / 2, one[0].y0, 0.01f);
}

TEST_F(TextLayoutTest, UnknownAndMalformedCharactersBecomeQuestionMarks) {
    // Addresses are compared below, so the fallback must be this very glyph and not one that
    // merely looks alike.
    const FontGlyph& question = font_->Glyph('?');
    EXPECT_EQ(&font_->Glyph(0x4E2D), &question);  // a CJK character the font lacks
    EXPECT_EQ(&font_->Glyph(0xFFFD), &question);
    EXPECT_NE(&font_->Glyph(0xE9), &question) << "Latin-1 is baked";
    UiText style;
    style.rect = {0.0f, 0.0f, 200.0f, 50.0f};
    std::vector<GlyphQuad> quads;
    // 0xFF can't occur in UTF-8 and 0xC3 lacks its second byte. Each still yields one quad, so
    // with the letter there are three.
    TextLayout::Layout(*font_, "a\xFF\xC3", style, quads);
    EXPECT_EQ(quads.size(), 3u);
    EXPECT_FLOAT_EQ(TextLayout::Measure(*font_, "\xFF", 48.0f).x, question.advance);
}

TEST_F(TextLayoutTest, KerningPullsPairsTogether) {
    const float pair = TextLayout::Measure(*font_, "AV", 48.0f).x;
    // Measured separately, the letters have no neighbour to kern against, so the sum is the
    // unkerned width.
    const float apart =
        TextLayout::Measure(*font_, "A", 48.0f).x + TextLayout::Measure(*font_, "V", 48.0f).x;
    EXPECT_LT(pair, apart);
}

TEST(FontAtlasTest, RejectsDataThatIsNotAFont) {
    const unsigned char garbage[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    std::string error;
    EXPECT_FALSE(FontAtlas::Build(garbage, 48.0f, error).has_value());
    EXPECT_NE(error.find("not a TrueType font"), std::string::npos) << error;
    // Cleared so the last check can't pass on the previous message.
    error.clear();
    EXPECT_FALSE(FontAtlas::Build({}, 48.0f, error).has_value());
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace engine
