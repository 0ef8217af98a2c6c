/*
 * Plays lists of mouse reports, one per frame, through a pointer feed and checks what the game is
 * told: whether the pointer is held, and where it is on the game's screen. The feed keeps state
 * between calls, so the order of the reports matters and each case gets its own feed.
 */
#include "app/run/pointer_feed.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The screen is twice the picture on both axes, so a position in the picture doubles on its way to
// the game.
constexpr glm::ivec2 kPicture{540, 960};
constexpr glm::ivec2 kScreen{1080, 1920};

struct Frame {
    app::MouseReport mouse;
    bool held;  // what the game must see that frame
};

std::vector<bool> Feed(const std::vector<Frame>& frames) {
    app::PointerFeed feed;
    std::vector<bool> held;
    for (const Frame& f : frames) held.push_back(feed.Next(f.mouse, kPicture, kScreen).held);
    return held;
}

// `down` is the button's state at the frame, while `pressed` and `released` tell that such an
// event came since the last one; both can be true together.
app::MouseReport At(glm::vec2 p, bool down, bool pressed = false, bool released = false) {
    return {p, down, pressed, released};
}

// A tap must reach the game as one frame held and one released, however the window's events
// fell between two frames; presses off the picture are not the game's.
TEST(PointerFeed, EveryTapReachesTheGameAndPressesOffThePictureAreIgnored) {
    const glm::vec2 in{270, 480}, off{-20, 480};
    struct Case {
        const char* name;
        std::vector<Frame> frames;
    };
    // When several changes fall in one frame, the feed spreads them out. With the button held, an
    // up, down and up in one report gives released now, held on the next frame although the button
    // is already up, and released on the one after.
    const Case cases[] = {
        {"held over frames",
         {{At(in, true, true), true}, {At(in, true), true}, {At(in, false, false, true), false}}},
        {"down and up within one frame",
         {{At(in, false, true, true), true}, {At(in, false), false}}},
        {"up and down again within one frame",
         {{At(in, true, true), true},
          {At(in, true, true, true), false},
          {At(in, true), true},
          {At(in, false, false, true), false}}},
        {"up, down and up within one frame",
         {{At(in, true, true), true},
          {At(in, false, true, true), false},
          {At(in, false), true},
          {At(in, false), false}}},
        {"press off the picture, dragged in",
         {{At(off, true, true), false},
          {At(in, true), false},
          {At(in, false, false, true), false},
          {At(in, true, true), true}}},
        {"click off the picture within one frame",
         {{At(off, false, true, true), false}, {At(in, false), false}}},
    };
    // Whole sequences are compared, so a held frame that comes one frame early or late fails the
    // case.
    for (const Case& c : cases) {
        std::vector<bool> expected;
        for (const Frame& f : c.frames) expected.push_back(f.held);
        EXPECT_EQ(Feed(c.frames), expected) << c.name;
    }
}

TEST(PointerFeed, PositionsAreScaledFromThePictureToTheScreen) {
    app::PointerFeed feed;
    EXPECT_EQ(feed.Next(At({270, 480}, true, true), kPicture, kScreen).position,
              glm::vec2(540, 960));
    EXPECT_EQ(feed.Next(At({540, 0}, true), kPicture, kScreen).position, glm::vec2(1080, 0));
    // A minimised window has no picture: the last position stays.
    EXPECT_EQ(feed.Next(At({5, 5}, true), {0, 0}, kScreen).position, glm::vec2(1080, 0));
}

}  // namespace
