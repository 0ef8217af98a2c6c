/*
 * Runs one frame of a real game session on the default scene, has the frame builder fill a render
 * list from it, and compares that list with the session's own rectangles and look settings. A
 * second test skips the game and scales a hand-made list, so a fault in the scaling shows apart
 * from one in the scene.
 */
#include "app/run/frame_builder.hpp"

#include <gtest/gtest.h>

#include "app/assembly/game_session.hpp"
#include "app/scene_file/scene_file.hpp"
#include "platform/interface/interface_rect.hpp"
#include "platform/render/camera.hpp"

namespace {

// EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and so only
// compile in void functions. The data is moved out of the load result, which is dropped here.
app::SceneData DefaultData() {
    app::SceneLoad load = app::LoadDefaultScene();
    EXPECT_TRUE(load.Ok());
    return std::move(*load.data);
}

// What the window draws must lie where the game hit-tests: the fight control's quad, fitted
// to a half-size picture, covers half the screen rectangle the game clicks it in.
TEST(FrameBuilder, InterfaceIsDrawnWhereTheGameHitTestsIt) {
    app::GameSession session(DefaultData(), 3, 1.0f / 60);
    session.Start();
    session.Frame();
    const glm::ivec2 screen = session.GetScene().GetScreen().Size();
    const glm::ivec2 picture = screen / 2;
    engine::RenderList list;
    app::FrameBuilder::Build(session.GetScene(), session.Data(), screen, picture, list);

    const engine::Button* fight =
        session.Objects().interface.controls[static_cast<int>(app::ControlId::Fight)].Get();
    ASSERT_NE(fight, nullptr);
    const engine::Rect hit = fight->GetComponent<engine::InterfaceRect>()->ScreenRect();
    bool found = false;
    for (const engine::UiQuad& q : list.quads) {
        // The two rectangle types differ: a quad holds a corner and a size, the hit rectangle its
        // min corner and a size from Width() and Height(). Under one pixel of difference is let
        // through on each number, so rounding does not fail the test.
        if (std::abs(q.rect.x - hit.min.x / 2) < 1 && std::abs(q.rect.y - hit.min.y / 2) < 1 &&
            std::abs(q.rect.width - hit.Width() / 2) < 1 &&
            std::abs(q.rect.height - hit.Height() / 2) < 1)
            found = true;
    }
    EXPECT_TRUE(found) << "no quad at the fight control's rect, halved";
    ASSERT_FALSE(list.texts.empty());
    EXPECT_FALSE(list.meshes.empty());
    EXPECT_NE(list.camera.view, glm::mat4(1.0f)) << "the main camera's view";
    EXPECT_EQ(list.sky.top, glm::vec3(session.Data().look.skyTop));
    EXPECT_EQ(list.light.shadowStrength, session.Data().look.shadowStrength);
}

TEST(FrameBuilder, FitInterfaceScalesRectsTextAndOutlines) {
    engine::RenderList list;
    list.AddQuad({{100, 200, 300, 400},
                  0,
                  {1, 1, 1, 1},
                  engine::PictureId::Circle,
                  1,
                  0.3f,
                  {0, 0, 0, 1},
                  6});
    engine::UiText text;
    text.rect = {10, 20, 30, 40};
    text.fontSize = 48;
    text.outlineWidth = 4;
    list.AddText(text, "x");
    // Both axes shrink by the same factor, 540/1080 = 960/1920 = 0.5, so x 100 becomes 50, the
    // quad's outline 6 becomes 3 and the font size 48 becomes 24.
    app::FrameBuilder::FitInterface(list, {1080, 1920}, {540, 960});
    const engine::UiRect q = list.quads[0].rect;
    EXPECT_EQ(q.x, 50);
    EXPECT_EQ(q.y, 100);
    EXPECT_EQ(q.width, 150);
    EXPECT_EQ(q.height, 200);
    EXPECT_EQ(list.quads[0].outlineWidth, 3);
    EXPECT_EQ(list.texts[0].fontSize, 24);
    EXPECT_EQ(list.texts[0].outlineWidth, 2);
    EXPECT_EQ(list.texts[0].rect.width, 15);
}

}  // namespace
