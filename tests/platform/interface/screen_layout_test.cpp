#include "platform/interface/screen_layout.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/scene.hpp"
#include "platform/interface/canvas.hpp"
#include "platform/interface/interface_rect.hpp"
#include "platform/render/camera.hpp"

namespace {

using engine::Rect;
using engine::SafeInsets;
using engine::ScreenLayout;

constexpr float kMinUnitCss = 11.0f / 30;  // the game's: 30-pixel text at 11 CSS pixels

struct Screen {
    const char* name;
    glm::vec2 css;  // the page's size, CSS pixels
    float ratio;    // device pixels a CSS pixel
    SafeInsets insets;
    float columnCss;  // the interface column's expected width, CSS pixels
};

// Phones upright and on their side, a tablet and a desktop window; the insets are those of a
// notched phone's status bar and home bar.
const Screen kScreens[] = {
    {"320x568", {320, 568}, 2, {}, 320},
    {"360x800", {360, 800}, 3, {}, 360},
    {"390x844 notched", {390, 844}, 3, {0, 47, 0, 34}, 390},
    {"412x915", {412, 915}, 2.625f, {0, 24, 0, 0}, 412},
    {"430x932 notched", {430, 932}, 3, {0, 59, 0, 34}, 430},
    {"768x1024 tablet", {768, 1024}, 2, {}, 576},
    {"844x390 on its side", {844, 390}, 3, {47, 0, 47, 21}, 396},
    {"1280x800 desktop", {1280, 800}, 1, {}, 450},
};

TEST(ScreenLayout, EveryScreenIsFilledAndItsInterfaceStaysInAReadableSafeColumn) {
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(s.name);
        const glm::ivec2 framebuffer = glm::ivec2(glm::round(s.css * s.ratio));
        const ScreenLayout layout = ScreenLayout::Fit(framebuffer, s.ratio, s.insets, kMinUnitCss);
        const float unit = layout.pixelsPerUnit;
        // No band: the screen, drawn at its scale, covers the framebuffer to the pixel.
        EXPECT_NEAR(layout.screen.x * unit, framebuffer.x, unit);
        EXPECT_NEAR(layout.screen.y * unit, framebuffer.y, unit);

        const Rect area = layout.interfaceArea;
        EXPECT_NEAR(area.Width() * unit / s.ratio, s.columnCss, 0.5f) << "column width";
        // Inside the safe area, centred across it; a column shortened for its text stands at
        // the right edge, clear of the crowd in the middle.
        const float cssPerUnit = unit / s.ratio;
        EXPECT_NEAR(area.min.y * cssPerUnit, s.insets.bottom, 0.01f);
        EXPECT_NEAR((layout.screen.y - area.max.y) * cssPerUnit, s.insets.top, 0.5f);
        const float leftSpare = area.min.x * cssPerUnit - s.insets.left;
        const float rightSpare = (layout.screen.x - area.max.x) * cssPerUnit - s.insets.right;
        if (area.Height() < 1919) {
            EXPECT_NEAR(rightSpare, 0, 0.5f);
        } else {
            EXPECT_NEAR(leftSpare, rightSpare, 0.5f);
        }

        const bool portrait = s.css.x * 16 <= s.css.y * 9 + 1;
        if (portrait) {
            // Designed sizes: the reference width across, the height grown.
            EXPECT_FLOAT_EQ(area.Width(), 1080);
            EXPECT_GE(area.Height(), 1900);
        } else {
            // The column never spreads wider than designed; where the screen leaves room, its
            // smallest text stays readable (a 320-wide phone has none to give).
            EXPECT_LE(area.Width(), 1080.01f);
            const float safeWidth = s.css.x - s.insets.left - s.insets.right;
            if (s.columnCss < safeWidth - 1) {
                EXPECT_GE(30 * cssPerUnit, 10.99f);
            }
        }
    }
}

TEST(ScreenLayout, TheReferenceWindowIsTheReferenceScreenExactly) {
    // Replays and scripted taps depend on it.
    for (const auto& [framebuffer, ratio] :
         {std::pair{glm::ivec2(540, 960), 1.0f}, std::pair{glm::ivec2(1080, 1920), 2.0f}}) {
        const ScreenLayout layout = ScreenLayout::Fit(framebuffer, ratio, {}, kMinUnitCss);
        EXPECT_EQ(layout.screen, glm::ivec2(1080, 1920));
        EXPECT_EQ(layout.interfaceArea, (Rect{{0, 0}, {1080, 1920}}));
    }
}

TEST(ScreenLayout, EmptyScreensAndImpossibleInsetsFallBackSafely) {
    const ScreenLayout empty = ScreenLayout::Fit({0, 0}, 1, {}, kMinUnitCss);
    EXPECT_EQ(empty.screen, glm::ivec2(1080, 1920));
    const ScreenLayout badRatio = ScreenLayout::Fit({540, 960}, 0, {}, kMinUnitCss);
    EXPECT_EQ(badRatio.screen, glm::ivec2(1080, 1920));
    // Insets that would leave nothing, or are not numbers, are ignored on that axis.
    const ScreenLayout swallowed =
        ScreenLayout::Fit({540, 960}, 1, {300, NAN, 300, -5}, kMinUnitCss);
    EXPECT_EQ(swallowed.screen, glm::ivec2(1080, 1920));
    EXPECT_EQ(swallowed.interfaceArea, (Rect{{0, 0}, {1080, 1920}}));
}

// A canvas lays out in the area: an element anchored to the top right sits at the area's
// corner, and a new screen without a new area gets the whole screen again.
TEST(ScreenLayout, CanvasesLayOutInTheArea) {
    engine::Scene scene;
    engine::SceneObject& root = scene.CreateObject("canvas");
    root.AddComponent<engine::Canvas>().SetMatchWidthOrHeight(0);
    engine::SceneObject& corner = scene.CreateObject("corner", &root);
    auto& rect = corner.AddComponent<engine::InterfaceRect>();
    rect.SetLayout({1, 1}, {1, 1}, {1, 1}, {100, 50});
    rect.SetAnchoredPosition({0, 0});
    scene.Start();

    const ScreenLayout wide = ScreenLayout::Fit({1280, 800}, 1, {}, kMinUnitCss);
    wide.Apply(scene);
    root.GetComponent<engine::Canvas>()->Refresh();
    const Rect placed = rect.ScreenRect();
    EXPECT_NEAR(placed.max.x, wide.interfaceArea.max.x, 0.01f);
    EXPECT_NEAR(placed.max.y, wide.interfaceArea.max.y, 0.01f);
    EXPECT_NEAR(placed.Width(), 100, 0.01f);

    scene.GetScreen().SetSize(1080, 1920);
    root.GetComponent<engine::Canvas>()->Refresh();
    EXPECT_NEAR(rect.ScreenRect().max.x, 1080, 0.01f);
    EXPECT_NEAR(rect.ScreenRect().max.y, 1920, 0.01f);
}

}  // namespace
