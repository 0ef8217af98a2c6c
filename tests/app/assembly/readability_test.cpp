// Texts on controls stay readable in every state of the control, and the win window's confetti
// falls behind its words.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/assembly/game_session.hpp"
#include "app/scene_file/scene_file.hpp"
#include "app/scene_file/scene_schema.hpp"

namespace {

// The relative luminance of an sRGB colour, and the contrast ratio of two, as the web's
// accessibility guidelines define them.
double Linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double Luminance(glm::vec3 c) {
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}
double Contrast(glm::vec4 text, glm::vec4 fill) {
    // A see-through text shows the fill through it.
    const glm::vec3 seen = glm::vec3(text) * text.a + glm::vec3(fill) * (1 - text.a);
    const double a = Luminance(seen) + 0.05;
    const double b = Luminance(glm::vec3(fill)) + 0.05;
    return a > b ? a / b : b / a;
}

struct TextOnFill {
    std::string what;
    app::Color text;
    app::Color fill;
};

// Every text drawn on a control: its label and the counters placed in it, on both its fills.
std::vector<TextOnFill> TextsOnControls(const app::InterfaceData& ui) {
    std::vector<TextOnFill> all;
    auto add = [&](const std::string& control, const app::ControlData& c, const std::string& text,
                   app::Color color) {
        all.push_back({control + " " + text + " (usable)", color, c.color});
        all.push_back({control + " " + text + " (not usable)", color, c.disabledColor});
    };
    for (int i = 0; i < app::kControlCount; ++i) {
        const app::ControlData& c = ui.controls[i];
        const std::string name = app::ControlKey(static_cast<app::ControlId>(i));
        if (!c.label.text.text.empty()) add(name, c, "label", c.label.text.color);
        for (const app::CounterData& counter : ui.counters)
            if (counter.parent == name) add(name, c, counter.name, counter.text.color);
    }
    add("popup", ui.popup.button, "label", ui.popup.button.label.text.color);
    return all;
}

TEST(Readability, EveryTextOnAControlHasAContrastOfAtLeast4To5) {
    app::SceneLoad load = app::LoadDefaultScene();
    ASSERT_TRUE(load.Ok());
    const std::vector<TextOnFill> texts = TextsOnControls(load.data->interface);
    ASSERT_FALSE(texts.empty());
    for (const TextOnFill& t : texts) EXPECT_GE(Contrast(t.text, t.fill), 4.5) << t.what;
}

TEST(Readability, ContrastIsTheGuidelinesRatio) {
    EXPECT_NEAR(Contrast({1, 1, 1, 1}, {0, 0, 0, 1}), 21, 1e-9);
    EXPECT_NEAR(Contrast({0, 0, 0, 1}, {1, 1, 1, 1}), 21, 1e-9);
    EXPECT_NEAR(Contrast({0.5, 0.5, 0.5, 1}, {1, 1, 1, 1}), 3.98, 0.01);
    EXPECT_NEAR(Contrast({1, 1, 1, 0}, {0, 0, 0, 1}), 1, 1e-9) << "an unseen text has none";
}

TEST(Readability, WinConfettiFallsBehindTheWordsAndTheControl) {
    app::SceneLoad load = app::LoadDefaultScene();
    ASSERT_TRUE(load.Ok());
    app::GameSession session(std::move(*load.data), 1, 1.0f / 60);
    engine::SceneObject& win = *session.Objects().interface.winWindow;
    std::vector<std::string> order;
    for (const engine::Transform* child : win.GetTransform().Children())
        order.push_back(child->Owner().Name());
    auto at = [&](const std::string& name) {
        return std::find(order.begin(), order.end(), name) - order.begin();
    };
    ASSERT_LT(at("Confetti"), static_cast<long>(order.size()));
    for (const char* front : {"Title", "Line", "Control.continue"}) {
        ASSERT_LT(at(front), static_cast<long>(order.size())) << front;
        EXPECT_GT(at(front), at("Confetti")) << front << " is drawn under the confetti";
    }
}

}  // namespace
