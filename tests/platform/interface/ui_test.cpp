/*
 * Drives the interface through a live scene and checks the outcome as numbers: rects on screen,
 * click counts, and the quads and texts put into a render list. The main fixture builds a screen
 * canvas and starts the scene; tests then hang elements under it, feed pointer states one input
 * step at a time and read back what was hit. Element sizes and offsets are in reference pixels,
 * pointer positions and drawn rects in screen pixels, with y running up from the bottom left.
 * Immediate labels instead count down from the top left. A second fixture adds a camera for
 * canvases that stand in the world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/scene.hpp"
#include "platform/interface/button.hpp"
#include "platform/interface/canvas.hpp"
#include "platform/interface/event_system.hpp"
#include "platform/interface/fade_group.hpp"
#include "platform/interface/immediate_gui.hpp"
#include "platform/interface/interface_drawer.hpp"
#include "platform/interface/interface_image.hpp"
#include "platform/interface/interface_rect.hpp"
#include "platform/interface/text_label.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/render_list.hpp"

namespace {

using engine::Button;
using engine::Canvas;
using engine::FadeGroup;
using engine::InterfaceImage;
using engine::InterfaceRect;
using engine::SceneObject;
using glm::vec2;

// Slack in pixels: positions pass through scales, rotations and matrices, so exact equality would
// fail on rounding alone.
constexpr float kEps = 1e-3f;

// Checks each axis apart, so a failure shows which one is off; the text tells which step of a test
// it came from.
void ExpectNear(vec2 actual, vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kEps) << what;
    EXPECT_NEAR(actual.y, expected.y, kEps) << what;
}

// A started scene with a canvas on a 540 x 960 screen: scale 0.5, one reference pixel is half a
// screen pixel.
class UiFixture : public ::testing::Test {
protected:
    // The size is set and the canvas refreshed before the scene starts, so the first layout
    // already has scale 960 / 1920 = 0.5. Elements a test adds later join a scene that is already
    // running.
    UiFixture() {
        root = &scene.CreateObject("canvas");
        canvas = &root->AddComponent<Canvas>();
        SetScreen({540, 960});
        scene.Start();
    }
    // Canvases see a new size at the next input step or drawing pass.
    void SetScreen(glm::ivec2 size) {
        scene.GetScreen().SetSize(size.x, size.y);
        canvas->Refresh();
    }

    // A null parent means the canvas itself. Anchors and pivot stay at their defaults, which are
    // centred: offset (0, 0) puts the rect's middle on the parent's middle. Tests that need
    // another corner call SetLayout and then set the position again.
    InterfaceRect& AddRect(const char* name, SceneObject* parent, vec2 anchored, vec2 size) {
        SceneObject& o = scene.CreateObject(name, parent ? parent : root);
        auto& rect = o.AddComponent<InterfaceRect>();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(anchored);
        return rect;
    }

    // A centred-anchor button with an image, and a click counter.
    Button& AddButton(const char* name, vec2 anchored, SceneObject* parent = nullptr) {
        // 200 x 100 reference pixels are 100 x 50 on the 0.5 screen, the size the pointer
        // positions in these tests count on.
        InterfaceRect& rect = AddRect(name, parent, anchored, {200, 100});
        // The image gives the button an area the pointer can hit; with the image disabled, a press
        // goes through to what lies below.
        rect.Owner().AddComponent<InterfaceImage>();
        auto& button = rect.Owner().AddComponent<Button>();
        clicks.push_back(0);
        // The listener keeps an index and not a reference, because a later push_back may move the
        // vector's storage. A test that assigns clicks anew must leave an entry for each button it
        // has made, or the listener writes past the end.
        const size_t index = clicks.size() - 1;
        button.AddListener([this, index] { ++clicks[index]; });
        return button;
    }

    // One call is one input step. Presses and releases are found by comparing steps, so a click
    // takes at least two calls: held, then not held. No frame is run here.
    void Mouse(bool held, vec2 screen) {
        scene.PointerDevice().held = held;
        scene.PointerDevice().position = screen;
        scene.SampleInput();
    }
    // The list replaces the one before it, so a finger is lifted by leaving it out of the next
    // call.
    void Touches(std::vector<engine::Touch> touches) {
        scene.PointerDevice().touches = std::move(touches);
        scene.SampleInput();
    }
    bool Over(int pointer = engine::EventSystem::kMouse) {
        return scene.Events().IsPointerOverInterface(pointer);
    }

    engine::Scene scene;
    SceneObject* root = nullptr;
    Canvas* canvas = nullptr;
    std::vector<int> clicks;
};

// Screen centre; a button at anchored (0, 0) covers 220..320 x 455..505 on screen.
constexpr vec2 kCentre{270, 480};
// 700 is above the top edge of a centred button (505) and also above one placed 150 pixels higher
// (605 to 655), so it misses both.
constexpr vec2 kBeside{270, 700};

// NaN needs a case of its own: it compares false with everything, so a plain clamp to 0..1 would
// let it through. The image needs no scene for this.
TEST(InterfaceImage, FillAmountIsClampedAndNanIsEmpty) {
    struct Case {
        float in, out;
    };
    const Case cases[] = {{-0.5f, 0},
                          {0.25f, 0.25f},
                          {1.7f, 1},
                          {std::nanf(""), 0},
                          {std::numeric_limits<float>::infinity(), 1}};
    for (const Case& c : cases) {
        InterfaceImage image;
        image.SetFillAmount(c.in);
        EXPECT_EQ(image.FillAmount(), c.out) << c.in;
    }
}

TEST_F(UiFixture, CanvasScalesByHeightAndSitsAtTheScreenOrigin) {
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    EXPECT_EQ(root->GetTransform().LocalScale(), glm::vec3(0.5f));
    ExpectNear(canvas->LocalRect().Size(), {1080, 1920}, "reference pixels");
    // Zero matches the width alone: 1080 / 1080 = 1, where matching the height would give 1080 /
    // 1920 = 0.5625. The new setting is read back after SetScreen, which refreshes the canvas.
    canvas->SetMatchWidthOrHeight(0);
    SetScreen({1080, 1080});
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.0f) << "matching width";
    // A zero width would make the width ratio a division by zero, so the call must refuse it and
    // leave the old reference in place.
    EXPECT_FALSE(canvas->SetReferenceResolution({0, 1920}));
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.0f) << "a bad reference changes nothing";
}

TEST_F(UiFixture, AnchoredPositionRoundTripsThroughTheTransform) {
    struct Case {
        vec2 anchorMin, anchorMax, pivot, anchored;
        vec2 screenMin;  // bottom-left corner on screen
    };
    // Size 100 x 40 reference pixels = 50 x 20 on screen; the canvas is 540 x 960.
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {245, 470}},
        {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {5, 10}},
        {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {485, 930}},
        // Stretched across the width: 1080 + 100 wide, centred on the anchors' middle.
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {-25, 20}},
    };
    // Takes each case both ways, from anchored position to screen and from a moved transform back.
    // In the third case the pivot is the top-right corner: 540 - 10 * 0.5 = 535 is the right edge,
    // and 50 pixels of width put the left one at 485.
    for (const Case& c : cases) {
        InterfaceRect& r = AddRect("r", nullptr, {0, 0}, {100, 40});
        r.SetLayout(c.anchorMin, c.anchorMax, c.pivot, {100, 40});
        r.SetAnchoredPosition(c.anchored);
        ExpectNear(r.AnchoredPosition(), c.anchored, "read back");
        ExpectNear(r.ScreenRect().min, c.screenMin, "on screen");
        // A world-position tween moves the transform; the anchored position follows.
        engine::Transform& t = r.GetTransform();
        // The transform works in screen pixels, so a move of (30, -15) reads back as (60, -30)
        // reference pixels at scale 0.5. This holds for any anchors, the stretched ones included.
        t.SetPosition(t.Position() + glm::vec3(30, -15, 0));
        ExpectNear(r.AnchoredPosition(), c.anchored + vec2(60, -30), "after a screen move");
    }
}

TEST_F(UiFixture, ChildrenStayAnchoredWhenTheParentOrScreenResizes) {
    InterfaceRect& panel = AddRect("panel", nullptr, {0, 0}, {400, 400});
    InterfaceRect& corner = AddRect("corner", &panel.Owner(), {0, 0}, {40, 40});
    // Anchors and pivot all at (1, 1) tie the rect's top-right corner to the parent's, so its
    // offset must survive any resize of the parent.
    corner.SetLayout({1, 1}, {1, 1}, {1, 1}, {40, 40});
    corner.SetAnchoredPosition({-5, -5});
    // The panel becomes 300 x 100 on screen, so its top-right corner lies 150 and 50 pixels from
    // the screen centre, and the 5 pixel inset takes 2.5 off each.
    panel.SetSizeDelta({600, 200});
    ExpectNear(corner.AnchoredPosition(), {-5, -5}, "after the parent resized");
    // Top-right corner of the panel, 5 reference pixels in, on the 0.5 canvas.
    ExpectNear(corner.ScreenRect().max, {270 + 150 - 2.5f, 480 + 50 - 2.5f}, "on screen");

    InterfaceRect& topRight = AddRect("hud", nullptr, {0, 0}, {100, 100});
    topRight.SetLayout({1, 1}, {1, 1}, {1, 1}, {100, 100});
    topRight.SetAnchoredPosition({-20, -20});
    SetScreen({720, 960});  // wider screen, same height: same scale
    ExpectNear(topRight.AnchoredPosition(), {-20, -20}, "after the screen widened");
    ExpectNear(topRight.ScreenRect().max, {710, 950}, "still in the corner");
    // A zero size must not reach the scale, or the layout would collapse. The canvas keeps the
    // scale and the rects it had at 720 x 960.
    SetScreen({0, 0});  // minimised window
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    ExpectNear(topRight.ScreenRect().max, {710, 950}, "a minimised window keeps the layout");
}

TEST_F(UiFixture, ScreenPointToLocalAndContainsFollowScaleAndRotation) {
    InterfaceRect& r = AddRect("r", nullptr, {0, 0}, {200, 100});
    // The answer is measured from the rect's pivot at the screen centre, in reference pixels: 10 /
    // 0.5 = 20 and 5 / 0.5 = 10.
    ExpectNear(r.ScreenPointToLocal(kCentre + vec2(10, 5)), {20, 10}, "scaled by the canvas");

    r.GetTransform().SetLocalEulerAngles({0, 0, 90});
    r.GetTransform().SetLocalScale({2, 2, 1});
    // Now 100 screen pixels wide by 200 tall.
    ExpectNear(r.ScreenRect().Size(), {100, 200}, "bounds of the turned rect");
    // The turned rect reaches 50 pixels sideways and 100 up and down. Unturned it would reach 100
    // sideways and 50 up, so the two points swap answers if the rotation is dropped.
    EXPECT_TRUE(r.Contains(kCentre + vec2(0, 90)));
    EXPECT_FALSE(r.Contains(kCentre + vec2(90, 0))) << "inside the unturned rect only";

    // A zero scale has no inverse, so the point cannot be taken back into the rect; the answer
    // must be a plain no.
    r.GetTransform().SetLocalScale({0, 0, 1});
    EXPECT_FALSE(r.Contains(kCentre)) << "squashed to nothing";
}

// A click needs the press and the release on the same button, and it comes at the release. The
// first release moves within the button, to (310, 490), and still counts.
TEST_F(UiFixture, PressAndReleaseOnTheSameButtonClicksOnce) {
    AddButton("a", {0, 0});
    AddButton("b", {0, 300});  // 150 screen pixels above a
    const vec2 onB = kCentre + vec2(0, 150);
    struct Case {
        const char* name;
        vec2 press, release;
        std::vector<int> clicks;
    };
    const Case cases[] = {
        {"same button", kCentre, kCentre + vec2(40, 10), {1, 0}},
        {"press on a, release on b", kCentre, onB, {0, 0}},
        {"press beside, release on a", kBeside, kCentre, {0, 0}},
        {"press on b, release beside", onB, kBeside, {0, 0}},
    };
    for (const Case& c : cases) {
        clicks = {0, 0};
        // Brings the pointer to the start point unheld, so that the next call is a fresh press
        // there and not a drag from the last case.
        Mouse(false, c.press);
        Mouse(true, c.press);
        Mouse(true, c.release);
        EXPECT_EQ(clicks, (std::vector<int>{0, 0})) << c.name << ": nothing before release";
        Mouse(false, c.release);
        // A second step with the pointer still up must not click again.
        Mouse(false, c.release);
        EXPECT_EQ(clicks, c.clicks) << c.name;
    }
}

// A button clicks only if both it and the fade group above it are interactable. Either one
// switched off stops pointer clicks and scripted ones alike, yet the element still blocks the
// pointer.
TEST_F(UiFixture, ButtonsThatMayNotBeClickedDoNot) {
    Button& button = AddButton("b", {0, 0});
    auto& group = root->AddComponent<FadeGroup>();
    struct Case {
        const char* name;
        bool groupInteractable, buttonInteractable;
        int clicks;
    };
    const Case cases[] = {{"clickable", true, true, 1},
                          {"group not interactable", false, true, 0},
                          {"button not interactable", true, false, 0}};
    for (const Case& c : cases) {
        clicks = {0};
        group.SetInteractable(c.groupInteractable);
        button.SetInteractable(c.buttonInteractable);
        Mouse(true, kCentre);
        Mouse(false, kCentre);
        EXPECT_EQ(clicks[0], c.clicks) << c.name;
        // The counter is checked before this call, since a scripted click that succeeds adds to it
        // as well. Its return value tells whether the click went through.
        EXPECT_EQ(button.Click(), c.clicks == 1) << c.name << ": scripted click";
        EXPECT_TRUE(Over()) << c.name << ": still over the interface";
    }
}

TEST_F(UiFixture, TopmostElementTakesThePress) {
    AddButton("below", {0, 0});
    Button& above = AddButton("above", {50, 0});  // later sibling: drawn on top
    // x = 310 lies in both buttons: the lower spans 220 to 320, the upper, moved by 50 * 0.5 = 25,
    // spans 245 to 345.
    const vec2 overlap = kCentre + vec2(40, 0);
    Mouse(true, overlap);
    Mouse(false, overlap);
    EXPECT_EQ(clicks, (std::vector<int>{0, 1}));

    above.GetComponent<InterfaceImage>()->SetEnabled(false);
    Mouse(true, overlap);
    Mouse(false, overlap);
    EXPECT_EQ(clicks, (std::vector<int>{1, 1})) << "a disabled image takes no input";
}

// The caption is a child drawn over the whole button, so the press lands on the label. The click
// must pass up to the button, while the element reported under the pointer stays the label.
TEST_F(UiFixture, LabelOnAButtonClicksTheButton) {
    Button& button = AddButton("b", {0, 0});
    InterfaceRect& caption = AddRect("caption", &button.Owner(), {0, 0}, {200, 100});
    caption.Owner().AddComponent<engine::TextLabel>().SetTakesInput(true);
    Mouse(true, kCentre);
    Mouse(false, kCentre);
    EXPECT_EQ(clicks[0], 1);
    EXPECT_EQ(scene.Events().ElementUnder(), caption.GetComponent<engine::TextLabel>());
}

TEST_F(UiFixture, OverTheInterfaceOnlyWhereAnElementBlocksInput) {
    Button& button = AddButton("b", {0, 0});
    Mouse(true, kCentre);
    EXPECT_TRUE(Over()) << "press on the button";
    Mouse(false, kCentre);
    Mouse(true, kBeside);
    EXPECT_FALSE(Over()) << "press beside it";
    Mouse(false, kBeside);

    // A see-through overlay over the button: it neither counts nor hides the button.
    InterfaceRect& overlay = AddRect("overlay", nullptr, {0, 0}, {1080, 1920});
    // Added after the button and covering the full screen, it would take every press if its group
    // did not let input through.
    overlay.Owner().AddComponent<InterfaceImage>();
    auto& group = overlay.Owner().AddComponent<FadeGroup>();
    group.SetBlocksInput(false);
    // The hit is found anew at each input step, so the pointer is sampled again now that the
    // overlay exists.
    Mouse(false, kBeside);
    EXPECT_FALSE(Over()) << "the overlay does not block input";
    clicks = {0};
    Mouse(true, kCentre);
    Mouse(false, kCentre);
    EXPECT_EQ(clicks[0], 1) << "the button under it still clicks";

    group.SetBlocksInput(true);
    Mouse(false, kBeside);
    EXPECT_TRUE(Over());
    // No input step follows this change. The element found earlier is kept, but whether it blocks
    // input is asked at the time of the query.
    group.SetBlocksInput(false);
    EXPECT_FALSE(Over()) << "answers from the element's current state";
    button.Owner().SetActive(false);
    Mouse(false, kCentre);
    EXPECT_FALSE(Over()) << "hidden button";
}

// Each finger keeps its own press, found by its id and not by its place in the list: finger 5
// moves from second to first when finger 3 is lifted.
TEST_F(UiFixture, TouchesAreTrackedByFingerId) {
    AddButton("b", {0, 0});
    Touches({{3, kCentre}, {5, kBeside}});
    EXPECT_TRUE(Over(3));
    EXPECT_FALSE(Over(5));
    EXPECT_FALSE(Over(7)) << "no such finger";
    Touches({{5, kCentre}});  // finger 3 lifted; finger 5 slid onto the button
    EXPECT_EQ(clicks[0], 1) << "finger 3 pressed and lifted on the button";
    EXPECT_FALSE(Over(3)) << "a lifted finger is nowhere";
    EXPECT_TRUE(Over(5));
    // Finger 5 is lifted over the button but was pressed beside it, so the count stays at 1.
    Touches({});
    EXPECT_EQ(clicks[0], 1) << "finger 5 pressed beside the button";
}

TEST_F(UiFixture, OneClickPerFrameWhenMouseAndTouchReleaseTogether) {
    AddButton("b", {0, 0});
    // The mouse state is set without sampling, so that the Touches call below reports both presses
    // in a single step. The release is paired the same way, and the button must still click once.
    scene.PointerDevice().held = true;
    scene.PointerDevice().position = kCentre;
    Touches({{0, kCentre}});
    scene.PointerDevice().held = false;
    Touches({});
    EXPECT_EQ(clicks[0], 1);
}

TEST_F(UiFixture, PersistentListenersSurviveRuntimeRemovalAndCloning) {
    // Counts its own clicks, so a cloned target shows up separately.
    struct Counter : engine::ComponentOf<Counter> {
        int count = 0;
        void Hit() { ++count; }
    };
    Button& button = AddButton("b", {0, 0});
    auto& counter = button.Owner().AddComponent<Counter>();
    // The target is a component on the button's own object. That lets a clone point its copy of
    // the listener at its own counter.
    button.AddPersistentListener(&counter, &Counter::Hit);
    int plain = 0;
    // A plain function has no target to remap: the clone's copy still holds the same reference, so
    // both buttons add to this one variable.
    button.AddPersistentListener([&plain] { ++plain; });

    button.RemoveAllRuntimeListeners();
    EXPECT_TRUE(button.Click());
    EXPECT_EQ(clicks[0], 0) << "runtime listener removed";
    EXPECT_EQ(counter.count, 1);
    EXPECT_EQ(plain, 1);

    // The count is copied along with the component, so the clone's counter starts at 1 and reaches
    // 2 on its own click, while the original stays at 1.
    SceneObject& copy = scene.Clone(button.Owner(), root);
    EXPECT_TRUE(copy.GetComponent<Button>()->Click());
    EXPECT_EQ(counter.count, 1) << "the clone's listener reaches the clone's counter";
    EXPECT_EQ(copy.GetComponent<Counter>()->count, 2) << "copied at 1, then clicked";
    EXPECT_EQ(plain, 2);
}

// The effect is the product of the groups from the element up to the root. An alpha above 1 counts
// as 1, so the leaf gets 0.5 * 0.5 * 1 = 0.25 and not 0.35.
TEST_F(UiFixture, NestedFadeGroupsMultiplyOpacity) {
    InterfaceRect& outer = AddRect("outer", nullptr, {0, 0}, {10, 10});
    InterfaceRect& inner = AddRect("inner", &outer.Owner(), {0, 0}, {10, 10});
    InterfaceRect& leaf = AddRect("leaf", &inner.Owner(), {0, 0}, {10, 10});
    root->AddComponent<FadeGroup>().SetAlpha(0.5f);
    outer.Owner().AddComponent<FadeGroup>().SetAlpha(0.5f);
    inner.Owner().AddComponent<FadeGroup>().SetAlpha(1.4f);  // an overshooting tween
    EXPECT_FLOAT_EQ(FadeGroup::EffectOn(&leaf.Owner()).alpha, 0.25f);
    EXPECT_FLOAT_EQ(FadeGroup::EffectOn(&outer.Owner()).alpha, 0.25f);
    EXPECT_FLOAT_EQ(FadeGroup::EffectOn(root).alpha, 0.5f);
}

// Draws immediate labels during the interface pass.
struct Overlay : engine::ComponentOf<Overlay> {
    void OnInterfaceDraw() override {
        engine::ImmediateGui& gui = engine::ImmediateGui::For(GetScene());
        // The colour applies to labels made after it, so it has to come first.
        gui.SetColor({1, 0, 0, 1});
        gui.Label({10, 20, 100, 30}, "debug", 16);
    }
};

TEST_F(UiFixture, DrawingWalksTheCanvasInOrderWithFadedColours) {
    InterfaceRect& panel = AddRect("panel", nullptr, {0, 0}, {400, 200});
    auto& panelImage = panel.Owner().AddComponent<InterfaceImage>();
    panelImage.SetColor({1, 1, 1, 0.8f});
    panel.Owner().AddComponent<FadeGroup>().SetAlpha(0.5f);
    InterfaceRect& caption = AddRect("caption", &panel.Owner(), {0, 50}, {300, 60});
    auto& label = caption.Owner().AddComponent<engine::TextLabel>();
    label.SetText("Level 3");
    label.SetFontSize(40);
    InterfaceRect& bar = AddRect("bar", &panel.Owner(), {0, -50}, {200, 20});
    // A turned bar is passed on as its unturned 100 x 10 rect plus an angle. Its bounding box, 10
    // wide and 100 tall, would stretch the picture the wrong way.
    bar.GetTransform().SetLocalEulerAngles({0, 0, 90});
    auto& barImage = bar.Owner().AddComponent<InterfaceImage>();
    barImage.SetPicture(engine::PictureId::Star);
    barImage.SetFillAmount(0.25f);
    InterfaceRect& hidden = AddRect("hidden", &panel.Owner(), {0, 0}, {10, 10});
    hidden.Owner().AddComponent<InterfaceImage>();
    hidden.Owner().SetActive(false);
    AddRect("disabled", &panel.Owner(), {0, 0}, {10, 10})
        .Owner()
        .AddComponent<InterfaceImage>()
        .SetEnabled(false);
    scene.CreateObject("overlay").AddComponent<Overlay>();
    scene.Step(0.016f);  // the overlay's first frame, so it takes part in the pass

    engine::RenderList list;
    engine::InterfaceDrawer::Draw(scene, list);
    ASSERT_EQ(list.ui.size(), 4u) << "panel, caption, bar, then the immediate label";
    EXPECT_EQ(list.ui[0].kind, engine::UiKind::Quad);
    EXPECT_EQ(list.ui[1].kind, engine::UiKind::Text);
    EXPECT_EQ(list.ui[2].kind, engine::UiKind::Quad);
    EXPECT_EQ(list.ui[3].kind, engine::UiKind::Text);

    const engine::UiQuad& back = list.quads[0];
    // The image's 0.8 times the group's 0.5. The group sits on the panel itself, so it fades the
    // panel's own image as well as its children.
    EXPECT_FLOAT_EQ(back.color.a, 0.4f) << "image alpha times the group's";
    EXPECT_FLOAT_EQ(back.rect.x, 170);
    EXPECT_FLOAT_EQ(back.rect.width, 200);

    const engine::UiQuad& turned = list.quads[1];
    EXPECT_EQ(turned.picture, engine::PictureId::Star);
    EXPECT_FLOAT_EQ(turned.fill, 0.25f);
    EXPECT_NEAR(turned.rotation, 3.14159265f / 2, 1e-5f);
    // Unturned size, centred on the rect's centre 25 screen pixels below the middle.
    EXPECT_NEAR(turned.rect.width, 100, kEps);
    EXPECT_NEAR(turned.rect.x + turned.rect.width / 2, 270, kEps);
    EXPECT_NEAR(turned.rect.y + turned.rect.height / 2, 455, kEps);

    const engine::UiText& text = list.texts[0];
    EXPECT_EQ(list.TextOf(text), "Level 3");
    EXPECT_FLOAT_EQ(text.fontSize, 20) << "reference pixels to screen pixels";
    // The caption has no group of its own; the 0.5 comes from the panel above it.
    EXPECT_FLOAT_EQ(text.color.a, 0.5f);

    const engine::UiText& debug = list.texts[1];
    EXPECT_EQ(list.TextOf(debug), "debug");
    EXPECT_EQ(debug.color, glm::vec4(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(debug.rect.y, 960 - 20 - 30) << "flipped from the top-left";
}

}  // namespace

namespace {

TEST(ImmediateGui, LabelsFlipFromTopLeftAndSortBackToFront) {
    engine::Scene scene;
    engine::ImmediateGui& gui = engine::ImmediateGui::For(scene);
    gui.Label({0, 0, 10, 10}, "outside", 20);
    // The height given here is what flips the labels: a top-left y becomes 960 - y - height, so 20
    // with a height of 30 gives a bottom edge at 910 and a top edge at 940.
    gui.BeginPass(960);
    // A lower depth is drawn later. This label is made first but must come last, while the two at
    // depth 0 keep the order in which they were made.
    gui.SetDepth(-1);
    gui.Label({10, 20, 100, 30}, "front", 24);
    gui.SetDepth(0);
    gui.Label({0, 0, 50, 50}, "back", 24);
    gui.Label({0, 0, 50, 50}, "back two", 24);
    gui.EndPass();
    gui.Label({0, 0, 10, 10}, "late", 20);

    std::vector<std::string> order;
    for (const auto& item : gui.Items()) order.emplace_back(gui.TextOf(item));
    EXPECT_EQ(order, (std::vector<std::string>{"back", "back two", "front"}))
        << "lower depth on top; only labels inside the pass";
    const engine::Rect front = gui.Items().back().rect;
    EXPECT_EQ(front, (engine::Rect{{10, 910}, {110, 940}})) << "30 tall, 20 below the top";
}

}  // namespace

namespace {

// A main camera 10 units behind the origin looking along +z, on the fixture's 540 x 960 screen:
// at the origin one world unit spans 960 / (2 * 10 * tan 30°) pixels.
class WorldCanvasFixture : public UiFixture {
protected:
    // The base fixture has already started the scene, so the camera joins it live.
    WorldCanvasFixture() {
        SceneObject& eye = scene.CreateObject("camera");
        eye.AddComponent<engine::Camera>().SetMain(true);
        eye.GetTransform().SetPosition({0, 0, -10});
    }

    // A canvas 100 x 20 units at `at`, one world unit wide, turned away from the camera, with a
    // stretched image that takes input.
    InterfaceImage& AddWorldBar(glm::vec3 at) {
        SceneObject& bar = scene.CreateObject("bar");
        bar.GetTransform().SetPosition(at);
        // At scale 0.01 the canvas of 100 x 20 units measures 1 x 0.2 in the world.
        bar.GetTransform().SetLocalScale(glm::vec3(0.01f));
        // The camera looks along z, so a quarter turn about y puts the bar edge-on. Drawn as it
        // stands it would have no width, which makes the turn towards the screen visible in a
        // test.
        bar.GetTransform().SetLocalEulerAngles({0, 90, 0});
        auto& worldCanvas = bar.AddComponent<Canvas>(engine::CanvasSpace::World);
        EXPECT_TRUE(worldCanvas.SetWorldSize({100, 20}));
        SceneObject& fill = scene.CreateObject("fill", &bar);
        // Anchors at opposite corners with no extra size make the image fill the canvas.
        fill.AddComponent<InterfaceRect>().SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
        return fill.AddComponent<InterfaceImage>();
    }

    // About 83.1 pixels. It holds at the camera's distance of 10 alone; a bar nearer or farther
    // would need another value.
    static constexpr float kPixelsPerUnit = 960 / (2 * 10 * 0.57735027f);
};

// World canvases come first in the list, so the screen canvas covers them, although its image was
// added before the bars. A bar behind the camera must leave nothing, or it would show up mirrored
// on the screen.
TEST_F(WorldCanvasFixture, DrawnFacingTheScreenWhereItsOriginProjectsUnderTheScreenCanvas) {
    AddRect("hud", nullptr, {0, 0}, {100, 100}).Owner().AddComponent<InterfaceImage>();
    AddWorldBar({0, 0, 0}).SetFillAmount(0.5f);
    AddWorldBar({0, 0, -20});  // behind the camera
    scene.Step(0.016f);

    engine::RenderList list;
    engine::InterfaceDrawer::Draw(scene, list);
    ASSERT_EQ(list.quads.size(), 2u) << "the bar in front, then the screen canvas's image";
    const engine::UiQuad& bar = list.quads[0];
    EXPECT_NEAR(bar.rect.width, kPixelsPerUnit, 0.01f) << "turned to face the screen";
    EXPECT_NEAR(bar.rect.height, 0.2f * kPixelsPerUnit, 0.01f);
    ExpectNear({bar.rect.x + bar.rect.width / 2, bar.rect.y + bar.rect.height / 2}, kCentre,
               "centred on the origin's screen point");
    EXPECT_NEAR(bar.rotation, 0, 1e-5f);
    EXPECT_FLOAT_EQ(bar.fill, 0.5f);
    EXPECT_FLOAT_EQ(list.quads[1].rect.width, 50) << "the screen canvas draws as before";
}

// Shown canvases are listed in the order they were last shown, whatever was hidden, cloned or
// destroyed between; hidden ones leave the list without a search, swept out later.
TEST_F(WorldCanvasFixture, ListedInTheOrderShownThroughHidesClonesAndDeaths) {
    std::vector<SceneObject*> bar;
    // The helper returns the image, which sits on a child; the canvas is on that child's parent.
    for (int i = 0; i < 4; ++i) bar.push_back(AddWorldBar({0, 0, 0}).Owner().Parent());
    const auto canvas = [](SceneObject* o) { return o->GetComponent<Canvas>(); };
    const auto expect = [&](std::vector<SceneObject*> shown, const char* after) {
        std::vector<Canvas*> want;
        for (SceneObject* o : shown) want.push_back(canvas(o));
        EXPECT_EQ(scene.Events().WorldCanvases(), want) << after;
    };
    SceneObject *a = bar[0], *b = bar[1], *c = bar[2], *d = bar[3];
    scene.Step(0.016f);
    expect({a, b, c, d}, "all shown");
    b->SetActive(false);
    expect({a, c, d}, "one hidden");
    b->SetActive(true);
    expect({a, c, d, b}, "shown again: last");
    // From {a, c, d, b} this leaves two shown and two hidden entries. The order of those that stay
    // must not change when the list is swept.
    a->SetActive(false);
    c->SetActive(false);
    expect({d, b}, "more hidden than shown: swept");
    SceneObject& copy = scene.Clone(*d);
    expect({d, b, &copy}, "a clone of a shown one");
    scene.Destroy(*b);
    // Destroying takes effect at the end of the frame, so the canvas leaves the list only after a
    // step.
    scene.Step(0.016f);
    expect({d, &copy}, "destroyed");
    c->SetActive(true);
    a->SetActive(true);
    // Hiding and showing again within one frame still counts as a new showing: d must move to the
    // end and be listed once, not also at its old place.
    d->SetActive(false);
    d->SetActive(true);
    expect({&copy, c, a, d}, "shown in a new order");
}

TEST_F(WorldCanvasFixture, TakesNoInput) {
    AddWorldBar({0, 0, 0});
    scene.Step(0.016f);
    // The bar covers the screen centre and its image takes input by default, so only the kind of
    // canvas can keep it from being hit.
    Mouse(false, kCentre);
    EXPECT_FALSE(Over()) << "a bar over a warrior never blocks a tap on the field";
}

}  // namespace
