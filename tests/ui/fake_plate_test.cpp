/*
 * Attaches a name plate to a scene object and checks the random title it gets and the way it
 * follows that object on screen. Each Attach draws a new icon number and title and writes them
 * through the format. After that, every scene step moves the plate to the object's projected
 * position until the object is destroyed.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/scene.hpp"
#include "platform/interface/canvas.hpp"
#include "platform/render/camera.hpp"
#include "ui/fake_plate.hpp"

namespace {

// A main camera, a canvas with the plate on it, and a target straight ahead of the camera. The
// plate's references are all set before the scene starts.
struct PlateFixture : ::testing::Test {
    engine::Scene scene;
    ui::FakePlate* plate = nullptr;
    engine::TextLabel* label = nullptr;
    engine::SceneObject* target = nullptr;

    PlateFixture() {
        auto& cam = scene.CreateObject("camera").AddComponent<engine::Camera>();
        cam.SetMain(true);
        auto& canvas = scene.CreateObject("canvas");
        canvas.AddComponent<engine::Canvas>();
        auto& root = canvas.AddComponent<engine::InterfaceRect>();
        auto& plateObject = scene.CreateObject("plate", &canvas);
        auto& rect = plateObject.AddComponent<engine::InterfaceRect>();
        rect.SetAnchors({0, 0}, {0, 0});  // anchored at the root's origin, the screen's corner
        label = &plateObject.AddComponent<engine::TextLabel>();
        plate = &plateObject.AddComponent<ui::FakePlate>();
        plate->_titleText = label;
        plate->_root = &root;
        plate->_rect = &rect;
        // {0} takes the icon number and {1} the title, as in "#0 Brave".
        plate->_format = "#{0} {1}";
        target = &scene.CreateObject("target");
        target->GetTransform().SetPosition({0, 0, 10});
        scene.Start();
    }
};

TEST_F(PlateFixture, TitlesAreRealWordsWhateverTheSpacing) {
    struct Case {
        const char* titles;
        std::set<std::string> allowed;
    };
    const Case cases[] = {
        {"  Brave   Bold ", {"#0 Brave", "#0 Bold"}},
        {"Solo", {"#0 Solo"}},
    };
    for (const Case& c : cases) {
        // Titles and bounds are changed after the start and still take effect, because they are
        // read at each Attach.
        plate->_titles = c.titles;
        plate->_minIcon = 0;
        plate->_maxIcon = 0;  // equal bounds give the minimum
        // The title is drawn at random, so 40 tries give an empty word, split out of the repeated
        // spaces, a fair chance to show up.
        for (int i = 0; i < 40; ++i) {
            plate->Attach(target->GetTransform());
            EXPECT_TRUE(c.allowed.count(label->Text()))
                << c.titles << " gave '" << label->Text() << "'";
        }
    }
}

TEST_F(PlateFixture, IconStaysInItsHalfOpenRangeAndReattachingDrawsAgain) {
    plate->_titles = "A";
    plate->_minIcon = 3;
    plate->_maxIcon = 6;
    std::set<std::string> seen;
    // With three equally likely values, 200 draws miss one of them with negligible probability, so
    // the exact set comparison is stable. It also fails if the upper bound 6 is ever drawn.
    for (int i = 0; i < 200; ++i) {
        plate->Attach(target->GetTransform());
        seen.insert(label->Text());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"#3 A", "#4 A", "#5 A"}));
}

TEST_F(PlateFixture, FollowsItsObjectOnScreenAndStopsWhenItDies) {
    plate->_titles = "A";
    plate->Attach(target->GetTransform());
    scene.Step(0.02f);
    const glm::vec3 first = plate->_rect->GetTransform().Position();
    // On the camera's axis: the middle of the 1080 x 1920 reference screen.
    EXPECT_NEAR(first.x, 540, 0.5);
    EXPECT_NEAR(first.y, 960, 0.5);
    target->GetTransform().SetPosition({2, 0, 10});
    scene.Step(0.02f);
    EXPECT_GT(plate->_rect->GetTransform().Position().x, first.x + 10);
    // Recorded while the target is alive, as the reference for the check after its destruction.
    const glm::vec3 last = plate->_rect->GetTransform().Position();
    scene.Destroy(*target);
    // The second step gives the plate a whole frame that begins with its target already destroyed.
    scene.Step(0.02f);
    scene.Step(0.02f);
    EXPECT_EQ(plate->_rect->GetTransform().Position(), last) << "stays where it was last placed";
    EXPECT_TRUE(plate->Owner().IsActiveInHierarchy());
}

}  // namespace
