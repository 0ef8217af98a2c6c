/*
 * Measures the default scene's interface on screen and checks that hints, fingers, counters and
 * controls which can show together do not cover one another. Both tests load a scene, move its
 * data into a session, start it and run a frame before they read any rect. The first also follows
 * the hints' labels while the fingers tip, then measures the victory window; the second repeats
 * one check on five screen shapes.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/assembly/game_session.hpp"
#include "app/run/screen_fit.hpp"
#include "app/scene_file/scene_file.hpp"
#include "platform/interface/interface_rect.hpp"
#include "tutorials/tutorial2.hpp"
#include "tutorials/tutorial3.hpp"

namespace {

// Searches direct children only and takes the first of that name. A null parent, a missing child
// or a child without a rect all give null, so callers can chain lookups and assert once.
engine::InterfaceRect* Child(engine::SceneObject* parent, const std::string& name) {
    if (!parent) return nullptr;
    for (engine::Transform* child : parent->GetTransform().Children())
        if (child->Owner().Name() == name)
            return child->Owner().GetComponent<engine::InterfaceRect>();
    return nullptr;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    // Strict comparisons: rects that only share an edge do not overlap, as with spans 0 to 10 and
    // 10 to 20.
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// The rect grown about its centre by a scale, as a punch shows it at its peak.
engine::Rect Grown(const engine::Rect& r, float scale) {
    // For example, a span of 0 to 100 at scale 1.2 has centre 50 and half 60, so it becomes -10 to
    // 110.
    const glm::vec2 centre = (r.min + r.max) * 0.5f;
    const glm::vec2 half = r.Size() * 0.5f * scale;
    return {centre - half, centre + half};
}

// Regression: the second and third hints' labels were drawn at one point, and tipped with their
// fingers; the victory star, at its punch's peak, reached into the continue control.
engine::InterfaceRect* Rect(engine::SceneObject* o) {
    return o ? o->GetComponent<engine::InterfaceRect>() : nullptr;
}

// An entry whose label is gone is passed over; null then fails the caller's assertion, which names
// the pair.
engine::InterfaceRect* Counter(const app::InterfaceObjects& ui, const std::string& name) {
    for (const auto& [key, label] : ui.counters)
        if (key == name && label) return Rect(&label->Owner());
    return nullptr;
}

TEST(HintLayout, WhatCanBeUpTogetherDoesNotOverlapAndLabelsHoldStill) {
    app::SceneLoad load = app::LoadDefaultScene();
    ASSERT_TRUE(load.Ok());
    // Read before the data is moved into the session on the next line.
    const float punch = load.data->interface.winWindow.punch;
    app::GameSession session(std::move(*load.data), 1, 1.0f / 60);
    session.Start();
    const app::InterfaceObjects& ui = session.Objects().interface;
    tutorials::Tutorial2* two = ui.tutorial2.Get();
    tutorials::Tutorial3* three = ui.tutorial3.Get();
    ASSERT_TRUE(two && three);
    // Switched on by hand, so that both hints can be measured at once.
    two->_finger->SetActive(true);
    three->_finger->SetActive(true);
    // The second and third labels are children of the fingers themselves, so a finger's tipping
    // could carry its label along; the first hangs under the owner of its own tutorial.
    engine::InterfaceRect* first = Child(&two->_tutorialOne->Owner(), "Label");
    engine::InterfaceRect* second = Child(two->_finger.Get(), "Label");
    engine::InterfaceRect* third = Child(three->_finger.Get(), "Label");
    ASSERT_TRUE(first && second && third);

    session.Frame();
    // Kept by value, so later frames cannot change the position compared against.
    const engine::Rect secondAtRest = second->ScreenRect();
    const engine::Rect thirdAtRest = third->ScreenRect();
    for (int i = 0; i < 15; ++i) session.Frame();  // the fingers half way through a tip
    // Exact equality: the smallest drift of the corner fails.
    EXPECT_EQ(second->ScreenRect().min, secondAtRest.min);
    EXPECT_EQ(third->ScreenRect().min, thirdAtRest.min);

    // The first hint and the second are never up together (the second shows as the first goes).
    const struct {
        const char* what;
        engine::InterfaceRect* a;
        engine::InterfaceRect* b;
    } kTogether[] = {
        {"first and third hints", first, third},
        {"second and third hints", second, third},
        {"second and third fingers", Rect(two->_finger.Get()), Rect(three->_finger.Get())},
        {"second finger and third hint", Rect(two->_finger.Get()), third},
        {"third finger and second hint", Rect(three->_finger.Get()), second},
        {"second finger and the crowd count", Rect(two->_finger.Get()), Counter(ui, "crowdCount")},
        {"third finger and the merge price", Rect(three->_finger.Get()), Counter(ui, "mergeCost")}};
    // The rects are read here, after the 15 frames, so the fingers are compared in mid-tip and not
    // at rest.
    for (const auto& pair : kTogether) {
        ASSERT_TRUE(pair.a && pair.b) << pair.what;
        EXPECT_FALSE(Overlap(pair.a->ScreenRect(), pair.b->ScreenRect())) << pair.what;
    }

    ui.winWindow->SetActive(true);  // measured at rest, before its punch moves anything
    engine::InterfaceRect* star = Child(ui.winWindow.Get(), "Picture.star");
    engine::InterfaceRect* proceed = ui.controls[static_cast<int>(app::ControlId::Continue)]
                                         ->Owner()
                                         .GetComponent<engine::InterfaceRect>();
    ASSERT_TRUE(star && proceed);
    // Both are grown, the worst case of two punches peaking together: a punch of 0.2 would scale
    // each rect by 1.2.
    EXPECT_FALSE(
        Overlap(Grown(star->ScreenRect(), 1 + punch), Grown(proceed->ScreenRect(), 1 + punch)));
}

// Regression: on a phone on its side the interface's column is short, and the first hint, placed
// from the middle, sat on the cash counter.
TEST(HintLayout, TheFirstHintClearsTheTopLabelsAndTheFightControlOnEveryShape) {
    // The picture is the named size times the ratio: 390x844 at 3 gives 1170 by 2532 pixels.
    const struct {
        const char* name;
        glm::ivec2 picture;
        float ratio;
    } kScreens[] = {{"390x844", {1170, 2532}, 3},
                    {"320x568", {640, 1136}, 2},
                    {"768x1024", {1536, 2048}, 2},
                    {"844x390", {2532, 1170}, 3},
                    {"1280x800", {1280, 800}, 1}};
    for (const auto& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        // Loaded afresh for each shape, because the session takes the data over.
        app::SceneLoad load = app::LoadDefaultScene();
        ASSERT_TRUE(load.Ok());
        app::GameSession session(std::move(*load.data), 1, 1.0f / 60);
        session.Start();
        // Comes before the frame, so that the rects read afterwards belong to this shape.
        app::FitScreen(session.GetScene(), screen.picture, screen.ratio);
        session.Frame();
        const app::InterfaceObjects& ui = session.Objects().interface;
        tutorials::Tutorial2* two = ui.tutorial2.Get();
        ASSERT_TRUE(two);
        engine::InterfaceRect* hint = Child(&two->_tutorialOne->Owner(), "Label");
        ASSERT_TRUE(hint);
        // A missing level label is stored as null, so the assertion in the loop reports it by name
        // instead of the table dereferencing it.
        const struct {
            const char* what;
            engine::InterfaceRect* rect;
        } kClear[] = {{"cash", Counter(ui, "money")},
                      {"income a second", Counter(ui, "spawnRate")},
                      {"packs", Counter(ui, "packProgress")},
                      {"level", ui.levelLabel ? Rect(&ui.levelLabel->Owner()) : nullptr},
                      {"cash icon", Rect(ui.bucksIcon.Get())},
                      {"fight control", ui.controls[static_cast<int>(app::ControlId::Fight)]
                                            ->Owner()
                                            .GetComponent<engine::InterfaceRect>()}};
        for (const auto& other : kClear) {
            ASSERT_TRUE(other.rect) << other.what;
            EXPECT_FALSE(Overlap(hint->ScreenRect(), other.rect->ScreenRect())) << other.what;
        }
    }
}

}  // namespace
