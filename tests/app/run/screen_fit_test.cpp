/*
 * Fits a game session to several screen shapes, draws it and taps the fight control at the spot
 * where it was drawn. The path runs both ways: the frame builder scales the game's screen down or
 * up to the picture, and the pointer feed takes the finger's position in the picture back to the
 * screen. The two must agree for the click to arrive.
 */
#include "app/run/screen_fit.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "app/assembly/game_session.hpp"
#include "app/run/frame_builder.hpp"
#include "app/run/pointer_feed.hpp"
#include "app/scene_file/scene_file.hpp"
#include "platform/interface/interface_rect.hpp"
#include "platform/render/camera.hpp"

namespace {

// Sizes and insets are in CSS pixels; times `ratio` they become picture pixels, so 390 x 844 at 3
// is a picture of 1170 x 2532.
struct Screen {
    const char* name;
    glm::vec2 css;
    float ratio;
    engine::SafeInsets insets;
};

// gtest finds this overload by the argument's type and prints the name in failures instead of the
// struct's raw bytes.
void PrintTo(const Screen& s, std::ostream* out) {
    *out << s.name;
}

class ScreenFitTest : public ::testing::TestWithParam<Screen> {};

// The game is played on the screen as drawn: a tap where the fight control's quad is drawn (in
// the picture's pixels, as the window and the page report a finger) clicks it, and the whole
// interface is drawn inside the picture, clear of the safe area.
TEST_P(ScreenFitTest, AControlIsHitWhereItIsDrawn) {
    const Screen& s = GetParam();
    const glm::ivec2 picture = glm::ivec2(glm::round(s.css * s.ratio));
    app::SceneLoad load = app::LoadDefaultScene();
    ASSERT_TRUE(load.Ok());
    app::GameSession session(std::move(*load.data), 3, 1.0f / 60);
    session.Start();
    // The screen is fitted before the frame runs, so that the frame and the render list built
    // after it work with the fitted size.
    const engine::ScreenLayout layout =
        app::FitScreen(session.GetScene(), picture, s.ratio, s.insets);
    session.Frame();

    engine::RenderList list;
    const glm::ivec2 screen = session.GetScene().GetScreen().Size();
    ASSERT_EQ(screen, layout.screen);
    app::FrameBuilder::Build(session.GetScene(), session.Data(), screen, picture, list);
    const glm::vec2 toPicture = glm::vec2(picture) / glm::vec2(screen);
    // Here y grows upwards from the picture's bottom edge, so the top inset is taken off the
    // height, while the bottom inset serves as a lower bound as it is: 34 CSS pixels at ratio 3
    // keep the lowest 102 pixels free.
    const float safeTop = static_cast<float>(picture.y) - s.insets.top * s.ratio;
    for (const engine::UiQuad& q : list.quads) {
        // Quads as wide as the picture are meant to run under the insets, so the bounds below do
        // not apply to them.
        if (q.rect.width >= picture.x - 1) continue;  // a full-screen backdrop
        EXPECT_GE(q.rect.x, s.insets.left * s.ratio - 1);
        EXPECT_LE(q.rect.x + q.rect.width, picture.x - s.insets.right * s.ratio + 1);
        EXPECT_LE(q.rect.y + q.rect.height, safeTop + 1) << "under the top inset";
        EXPECT_GE(q.rect.y, s.insets.bottom * s.ratio - 1) << "over the home bar";
    }

    engine::Button* fight =
        session.Objects().interface.controls[static_cast<int>(app::ControlId::Fight)].Get();
    ASSERT_NE(fight, nullptr);
    int clicks = 0;
    fight->AddListener([&clicks] { ++clicks; });
    const engine::Rect hit = fight->GetComponent<engine::InterfaceRect>()->ScreenRect();
    const engine::UiQuad* drawn = nullptr;
    // The hit rectangle is in screen units and the quads are in picture pixels, hence the factor.
    // The match goes by left edge and width; if several quads fit, the last one in the list is
    // kept.
    for (const engine::UiQuad& q : list.quads)
        if (std::abs(q.rect.x - hit.min.x * toPicture.x) < 1 &&
            std::abs(q.rect.width - hit.Width() * toPicture.x) < 1)
            drawn = &q;
    ASSERT_NE(drawn, nullptr) << "no quad drawn at the fight control";
    // Designed sizes on every screen: the control is as many reference pixels wide as set.
    EXPECT_NEAR(hit.Width(), 560, 0.5f);
    // The area is a rectangle, so holding two opposite corners means holding the whole control.
    EXPECT_TRUE(layout.interfaceArea.Contains(hit.min) && layout.interfaceArea.Contains(hit.max));

    const glm::vec2 at{drawn->rect.x + drawn->rect.width / 2,
                       drawn->rect.y + drawn->rect.height / 2};
    app::PointerFeed feed;
    // A tap takes two frames, one with the press and one with the release. The pointer must be set
    // before each frame, and the same feed serves both, since it remembers the press.
    session.SetPointer(feed.Next({at, true, true, false}, picture, screen));
    session.Frame();
    session.SetPointer(feed.Next({at, false, false, true}, picture, screen));
    session.Frame();
    EXPECT_EQ(clicks, 1) << "the tap on the drawn control clicked it";
}

// The names become part of the test names, where gtest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    TallAndWide, ScreenFitTest,
    ::testing::Values(Screen{"tall_notched_phone", {390, 844}, 3, {0, 47, 0, 34}},
                      Screen{"phone_on_its_side", {844, 390}, 3, {47, 0, 47, 21}},
                      Screen{"desktop", {1280, 800}, 1, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
