/*
 * Checks the rule that decides when a kept interface layer has to be drawn again. Each test fills
 * a RenderList, hands it to InterfaceSnapshot::Take with a picture size, and reads the bool that
 * comes back: true asks for a redraw, false lets the kept layer stand. Take also remembers what it
 * was given, so the order of calls matters: a result is always relative to the previous Take on
 * the same snapshot, or to a Forget in between.
 */
#include "platform/render/interface_snapshot.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace engine {
namespace {

// A top bar with a coin count and a button: enough to change each thing a player could see.
RenderList Interface() {
    // The order of the calls below fixes the indices the cases use: quads[0] is the bar and
    // quads[1] the button, texts[0] is the coin count and texts[1] is TAP, and textBytes begins
    // with the '1' of "1,250". Reordering them would make the cases edit other elements than their
    // names say.
    RenderList list;
    list.AddQuad({{0, 900, 540, 60}, 0, {0, 0, 0, 0.25f}, PictureId::RoundedRect, 1, 0});
    UiText coins;
    coins.rect = {70, 905, 200, 50};
    coins.color = {1, 0.85f, 0.1f, 1};
    list.AddText(coins, "1,250");
    list.AddQuad({{120, 90, 300, 100}, 0, {0.2f, 0.8f, 0.3f, 1}, PictureId::RoundedRect, 1, 0.5f});
    UiText tap;
    tap.rect = {120, 90, 300, 100};
    list.AddText(tap, "TAP");
    return list;
}

TEST(InterfaceSnapshotTest, AnyChangeToWhatIsDrawnCallsForARedraw) {
    // The change edits the list in place between two calls to Take, so a case differs from the
    // frame before it only by that edit.
    struct Case {
        const char* name;
        std::function<void(RenderList&)> change;
    };
    const Case cases[] = {
        {"a label's text, same length", [](RenderList& l) { l.textBytes[0] = '2'; }},
        {"a label's text, longer",
         [](RenderList& l) {
             // "12,500" has six characters where "1,250" has five, so the text goes in through
             // AddText again instead of being overwritten byte by byte.
             l.Clear();
             l.AddQuad({{0, 900, 540, 60}, 0, {0, 0, 0, 0.25f}, PictureId::RoundedRect, 1, 0});
             UiText coins;
             coins.rect = {70, 905, 200, 50};
             coins.color = {1, 0.85f, 0.1f, 1};
             l.AddText(coins, "12,500");
         }},
        {"a tint", [](RenderList& l) { l.quads[1].color.g = 0.7f; }},
        {"a fade", [](RenderList& l) { l.texts[1].color.a = 0.5f; }},
        {"an outline", [](RenderList& l) { l.quads[0].outlineColor.a = 1.0f; }},
        {"a moved rect", [](RenderList& l) { l.quads[1].rect.y += 1.0f; }},
        {"a pulse", [](RenderList& l) { l.quads[1].rect.width *= 1.01f; }},
        {"a turned picture", [](RenderList& l) { l.quads[1].rotation = 0.1f; }},
        {"another picture", [](RenderList& l) { l.quads[0].picture = PictureId::Circle; }},
        {"a progress fill", [](RenderList& l) { l.quads[1].fill = 0.5f; }},
        {"a roundness", [](RenderList& l) { l.quads[1].roundness = 1.0f; }},
        {"a font size", [](RenderList& l) { l.texts[0].fontSize = 30.0f; }},
        {"an alignment", [](RenderList& l) { l.texts[0].align = TextAlign::Left; }},
        {"shrinking to fit", [](RenderList& l) { l.texts[0].shrinkToFit = true; }},
        {"the drawing order", [](RenderList& l) { std::swap(l.ui[0], l.ui[2]); }},
        {"an element gone", [](RenderList& l) { l.ui.pop_back(); }},
        {"an element added",
         [](RenderList& l) {
             l.AddQuad({{10, 10, 20, 20}, 0, {1, 1, 1, 1}, PictureId::Star});
         }},
        {"no interface at all", [](RenderList& l) { l.Clear(); }},
    };
    // A new snapshot and list for each case keep one edit from leaking into the next.
    for (const Case& c : cases) {
        InterfaceSnapshot snapshot;
        RenderList list = Interface();
        EXPECT_TRUE(snapshot.Take(list, 540, 960)) << "the first frame";
        // Without this false, the true expected after the change would prove nothing, since a Take
        // that always asked for a redraw would pass too.
        EXPECT_FALSE(snapshot.Take(list, 540, 960)) << "the same frame again";
        c.change(list);
        EXPECT_TRUE(snapshot.Take(list, 540, 960)) << c.name;
        // Shows that the changed list replaced the old one as the basis for comparison, so one
        // change costs one redraw.
        EXPECT_FALSE(snapshot.Take(list, 540, 960)) << c.name << ", then kept";
    }
}

TEST(InterfaceSnapshotTest, ANewPictureSizeOrAForgottenLayerCallsForARedraw) {
    struct Case {
        const char* name;
        int width, height;
        bool forget;
    };
    const Case cases[] = {
        {"a narrower window", 390, 960, false},
        {"a shorter window", 540, 844, false},
        {"the layer lost", 540, 960, true},
    };
    for (const Case& c : cases) {
        InterfaceSnapshot snapshot;
        const RenderList list = Interface();
        // Only sets the basis for comparison; the list stays the same afterwards, so the size or
        // Forget alone must cause the redraw.
        snapshot.Take(list, 540, 960);
        if (c.forget) snapshot.Forget();
        EXPECT_TRUE(snapshot.Take(list, c.width, c.height)) << c.name;
    }
}

// The 3D part of the list changes every frame; the kept interface must not.
TEST(InterfaceSnapshotTest, TheSceneMovingAloneKeepsTheLayer) {
    InterfaceSnapshot snapshot;
    RenderList list = Interface();
    snapshot.Take(list, 540, 960);
    // These edits leave the quads, the texts, their bytes and the ui order as they were.
    list.meshes.push_back({});
    list.particles.push_back({});
    list.sky.top = {1, 0, 0};
    list.camera.position.x += 1.0f;
    EXPECT_FALSE(snapshot.Take(list, 540, 960));
}

}  // namespace
}  // namespace engine
