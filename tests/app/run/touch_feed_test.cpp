#include "app/run/touch_feed.hpp"

#include <gtest/gtest.h>

namespace app {
namespace {

// The screen is twice the picture in both directions, so each reported position comes out doubled:
// (100, 200) becomes (200, 400).
const glm::ivec2 kPicture{540, 960};
const glm::ivec2 kScreen{1080, 1920};

// The three flags are easy to swap, as all are bool: down is the state at the end of the frame,
// while pressed and released tell what happened during it.
FingerReport Finger(int id, glm::vec2 at, bool down, bool pressed, bool released) {
    return {id, {at, down, pressed, released}};
}

TEST(TouchFeed, FirstFingerIsThePrimaryPointerAndASecondOneOnlyATouch) {
    TouchFeed feed;
    engine::PointerState s =
        feed.Next({Finger(4, {100, 200}, true, true, false)}, {}, kPicture, kScreen);
    EXPECT_TRUE(s.held);
    EXPECT_EQ(s.position, glm::vec2(200, 400));
    ASSERT_EQ(s.touches.size(), 1u);
    EXPECT_EQ(s.touches[0].fingerId, 4);

    // A second finger joins elsewhere: the primary stays where the first is.
    s = feed.Next(
        {Finger(4, {110, 200}, true, false, false), Finger(9, {400, 800}, true, true, false)}, {},
        kPicture, kScreen);
    EXPECT_TRUE(s.held);
    EXPECT_EQ(s.position, glm::vec2(220, 400));
    ASSERT_EQ(s.touches.size(), 2u);
    EXPECT_EQ(s.touches[1].fingerId, 9);
    EXPECT_EQ(s.touches[1].position, glm::vec2(800, 1600));

    // The first lifts: the primary is released, and the finger still down does not take over.
    s = feed.Next(
        {Finger(4, {110, 200}, false, false, true), Finger(9, {400, 800}, true, false, false)}, {},
        kPicture, kScreen);
    EXPECT_FALSE(s.held);
    // Finger 9 has moved from 400 to 300, yet neither that nor being the sole finger left makes it
    // the primary.
    s = feed.Next({Finger(9, {300, 800}, true, false, false)}, {}, kPicture, kScreen);
    EXPECT_FALSE(s.held);
    ASSERT_EQ(s.touches.size(), 1u);

    // The next finger down is the primary again.
    s = feed.Next(
        {Finger(9, {300, 800}, true, false, false), Finger(2, {50, 50}, true, true, false)}, {},
        kPicture, kScreen);
    EXPECT_TRUE(s.held);
    EXPECT_EQ(s.position, glm::vec2(100, 100));
}

// The backend reports a lift and a new press in one frame: the pointer must show the release,
// then the new finger's press, or a tap made with the other hand is lost.
TEST(TouchFeed, AFingerPressedAsThePrimaryLiftsIsTheNextPress) {
    struct Case {
        const char* name;
        std::vector<FingerReport> newcomerLater;  // what the backend says of it next frame
        bool heldTwoFramesLater;
    };
    const Case cases[] = {
        {"held on", {Finger(7, {300, 600}, true, false, false)}, true},
        {"tapped and gone", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TouchFeed feed;
        engine::PointerState s =
            feed.Next({Finger(1, {100, 200}, true, true, false)}, {}, kPicture, kScreen);
        ASSERT_TRUE(s.held);
        const bool newcomerDown = c.heldTwoFramesLater;
        s = feed.Next({Finger(1, {100, 200}, false, false, true),
                       Finger(7, {300, 600}, newcomerDown, true, !newcomerDown)},
                      {}, kPicture, kScreen);
        EXPECT_FALSE(s.held);
        s = feed.Next(c.newcomerLater, {}, kPicture, kScreen);
        EXPECT_TRUE(s.held);
        EXPECT_EQ(s.position, glm::vec2(600, 1200));
        s = feed.Next(c.newcomerLater, {}, kPicture, kScreen);
        EXPECT_EQ(s.held, c.heldTwoFramesLater);
    }
}

TEST(TouchFeed, ATapBetweenTwoFramesIsDownForOneFrame) {
    TouchFeed feed;
    // The finger is already up in this report, but it was pressed and released since the last one.
    // It must count as held for this frame, or the tap would be lost.
    engine::PointerState s =
        feed.Next({Finger(1, {270, 480}, false, true, true)}, {}, kPicture, kScreen);
    EXPECT_TRUE(s.held);
    ASSERT_EQ(s.touches.size(), 1u);
    s = feed.Next({}, {}, kPicture, kScreen);
    EXPECT_FALSE(s.held);
    EXPECT_TRUE(s.touches.empty());
}

TEST(TouchFeed, TheMouseIsThePointerWhileNoFingerIs) {
    TouchFeed feed;
    const MouseReport click{{54, 96}, true, true, false};
    engine::PointerState s = feed.Next({}, click, kPicture, kScreen);
    EXPECT_TRUE(s.held);
    EXPECT_EQ(s.position, glm::vec2(108, 192));
    // The mouse moves the pointer without posing as a finger.
    EXPECT_TRUE(s.touches.empty());
    s = feed.Next({}, {{54, 96}, false, false, true}, kPicture, kScreen);
    EXPECT_FALSE(s.held);
}

}  // namespace
}  // namespace app
