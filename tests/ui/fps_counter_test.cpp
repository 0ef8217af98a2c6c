/*
 * Checks how the frame rate counter turns frame times into a rate, formats it and draws it. The
 * fixture starts a scene with one ui::FpsCounter; the tests step the scene to feed it, then read
 * _count directly or run a drawing pass and inspect the recorded items.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/scene.hpp"
#include "platform/interface/canvas.hpp"
#include "platform/interface/immediate_gui.hpp"
#include "ui/fps_counter.hpp"

namespace {

TEST(FpsCounterText, RoundsToTheNearestWholeNumberHalvesToEven) {
    struct Case {
        float count;
        const char* text;
    };
    // The halves tell this rounding from rounding up: 60.5 would read 61 and 0.5 would read 1.
    const Case cases[] = {
        {59.5f, "FPS: 60"}, {60.5f, "FPS: 60"}, {59.6f, "FPS: 60"}, {60.4f, "FPS: 60"},
        {61.5f, "FPS: 62"}, {0.5f, "FPS: 0"},   {0.0f, "FPS: 0"},   {144.49f, "FPS: 144"},
    };
    for (const Case& c : cases) EXPECT_EQ(ui::FpsCounter::CountText(c.count), c.text) << c.count;
}

class FpsCounterTest : public ::testing::Test {
protected:
    FpsCounterTest() {
        counter = &scene.CreateObject("fps").AddComponent<ui::FpsCounter>();
        scene.Start();
    }
    // One interface drawing pass, as the window runs it.
    std::vector<engine::ImmediateGui::Item> Draw() {
        engine::ImmediateGui& gui = engine::ImmediateGui::For(scene);
        gui.BeginPass(engine::Canvas::ScreenSize(scene).y);
        scene.RunInterfaceDraw();
        gui.EndPass();
        return gui.Items();
    }
    std::string TextOf(const engine::ImmediateGui::Item& item) {
        return std::string(engine::ImmediateGui::For(scene).TextOf(item));
    }

    engine::Scene scene;
    ui::FpsCounter* counter = nullptr;
};

TEST_F(FpsCounterTest, MeasuresTheFrameRateAndDrawsTwoLabelsInTheTopLeftQuarter) {
    EXPECT_EQ(scene.GetTime().TargetFrameRate(), 60);
    // Steps of 0.02 s give 1 / 0.02 = 50 frames a second.
    for (int i = 0; i < 10; ++i) scene.Step(0.02f);
    EXPECT_NEAR(counter->_count, 50.0f, 1e-3f);

    const auto items = Draw();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(TextOf(items[0]), "FPS: 50");
    EXPECT_EQ(TextOf(items[1]), "Framerate: 60");
    const glm::vec2 screen = engine::Canvas::ScreenSize(scene);
    const float tops[] = {40, 120};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(items[i].fontSize, 72.0f);
        EXPECT_EQ(items[i].depth, 2);
        EXPECT_FLOAT_EQ(items[i].rect.Width(), screen.x / 4);
        EXPECT_FLOAT_EQ(items[i].rect.Height(), screen.y / 4);
        EXPECT_FLOAT_EQ(items[i].rect.min.x, 5);
        // Screen y grows upwards, so a label 40 below the top has its lower edge at the screen
        // height less 40 less the label's own height.
        EXPECT_FLOAT_EQ(items[i].rect.min.y, screen.y - tops[i] - screen.y / 4);
    }
}

// A scripted window run steps a fixed 0.02 s while its frames really take 0.1 s each.
TEST_F(FpsCounterTest, ShowsTheWindowsRealFramePaceNotTheFixedStep) {
    // The wall time takes precedence over the step: 1 / 0.1 = 10, where the step would give 50.
    scene.GetTime().SetWallDeltaTime(0.1f);
    for (int i = 0; i < 10; ++i) scene.Step(0.02f);
    EXPECT_NEAR(counter->_count, 10.0f, 1e-3f);
    EXPECT_EQ(TextOf(Draw()[0]), "FPS: 10");
}

TEST_F(FpsCounterTest, ClearedSwitchStopsMeasuringAndDrawing) {
    for (int i = 0; i < 10; ++i) scene.Step(0.02f);
    counter->_showCounter = false;
    // Steps of 0.04 s would pull the count towards 25 if it were still measured.
    for (int i = 0; i < 10; ++i) scene.Step(0.04f);
    EXPECT_NEAR(counter->_count, 50.0f, 1e-3f);
    EXPECT_TRUE(Draw().empty());
    counter->_showCounter = true;  // the measuring routine has ended for good
    for (int i = 0; i < 10; ++i) scene.Step(0.04f);
    EXPECT_NEAR(counter->_count, 50.0f, 1e-3f);
}

}  // namespace
