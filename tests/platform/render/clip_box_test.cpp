/*
 * Checks the test that decides whether a box can be skipped when drawing, by placing one unit box
 * around a known view volume, and checks that a box built from points spans them. A box counts as
 * outside only when it lies wholly beyond a single plane, so some boxes that cannot be seen are
 * still kept.
 */
#include "platform/render/clip_box.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

struct Case {
    std::string name;
    glm::mat4 model;
    bool outside;
};

// A camera at the origin looking down -z, 90 degrees across, square, from 0.1 to 100.
TEST(ClipBox, LeavesOutOnlyBoxesWhollyBeyondOnePlane) {
    const glm::mat4 viewProjection = glm::perspective(glm::radians(90.0f), 1.0f, 0.1f, 100.0f);
    // Centre and half extents, so the box runs from -0.5 to 0.5. At depth 5 the view reaches 5 to
    // each side: a box at x -7 ends at -6.5 and is out, one at -5.4 ends at -4.9 and is kept.
    const ClipBox unit{glm::vec3(0.0f), glm::vec3(0.5f)};
    auto at = [](glm::vec3 p) { return glm::translate(glm::mat4(1.0f), p); };
    const Case cases[] = {
        {"ahead", at({0, 0, -5}), false},
        {"left of the view", at({-7, 0, -5}), true},
        {"right of the view", at({7, 0, -5}), true},
        {"above", at({0, 7, -5}), true},
        {"below", at({0, -7, -5}), true},
        {"behind the camera", at({0, 0, 5}), true},
        {"beyond the far plane", at({0, 0, -102}), true},
        {"across the left edge", at({-5.4f, 0, -5}), false},
        {"around the camera", glm::scale(glm::mat4(1.0f), glm::vec3(10.0f)), false},
        // Left of the view and behind the camera at once, but never wholly beyond one plane.
        {"across a corner of the volume", at({-3, 0, 1}) * glm::scale(glm::mat4(1.0f), {4, 1, 4}),
         false},
        {"turned out of view",
         glm::rotate(glm::mat4(1.0f), glm::pi<float>(), {0, 1, 0}) * at({0, 0, -5}), true},
        {"scaled into view", at({-7, 0, -5}) * glm::scale(glm::mat4(1.0f), {6, 1, 1}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The model matrix is folded into the one passed in, so the box stays in its own space and
        // turns or scales need no separate handling.
        EXPECT_EQ(unit.OutsideClip(viewProjection * c.model), c.outside);
    }
}

TEST(ClipBox, AroundSpansThePoints) {
    const std::vector<glm::vec3> points = {{1, 2, 3}, {-1, 0, 5}, {0, 4, 4}};
    // The callable gives the position of each element, here the element itself. The extremes are
    // (-1, 0, 3) and (1, 4, 5), giving centre (0, 2, 4) and half (1, 2, 1).
    const ClipBox box = ClipBox::Around(points, [](glm::vec3 p) { return p; });
    EXPECT_EQ(box.centre, glm::vec3(0, 2, 4));
    EXPECT_EQ(box.half, glm::vec3(1, 2, 1));
}

}  // namespace
}  // namespace engine
