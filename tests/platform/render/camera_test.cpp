#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/scene.hpp"
#include "platform/render/camera.hpp"

namespace {

using engine::Camera;

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { scene.Start(); }

    // The position must be set before LookAt, because the direction to the target depends on where
    // the camera stands. Both points are in world space even when a parent is given.
    Camera& Make(glm::vec3 at, glm::vec3 lookAt, engine::SceneObject* parent = nullptr) {
        auto& o = scene.CreateObject("camera", parent);
        o.GetTransform().SetPosition(at);
        o.GetTransform().LookAt(lookAt);
        return o.AddComponent<Camera>();
    }
    engine::Scene scene;
};

void ExpectNear(glm::vec3 got, glm::vec3 want, float tolerance) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

TEST_F(CameraTest, KnownPointsLandWhereTheyShould) {
    // Straight ahead at the origin, fov 90: the frustum edges at depth 5 are 5 up and 5 * aspect
    // across, so those points land on the screen's edges.
    Camera& straight = Make({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(straight.SetFieldOfView(90));
    // The width follows the aspect: 5 * 1080 / 1920 = 2.8125. Half of that with height 2.5 lands
    // halfway from the centre to the corner, at 540 + 270 = 810 and 960 + 480 = 1440.
    const float across = 5.0f * 1080.0f / 1920.0f;
    struct Case {
        glm::vec3 world;
        glm::vec3 screen;
    } cases[] = {
        {{0, 0, 5}, {540, 960, 5}},     {{0, 5, 5}, {540, 1920, 5}},
        {{0, -5, 5}, {540, 0, 5}},      {{across, 0, 5}, {1080, 960, 5}},
        {{-across, 0, 5}, {0, 960, 5}}, {{across / 2, 2.5f, 5}, {810, 1440, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.world.x) + ", " + std::to_string(c.world.y));
        ExpectNear(straight.WorldToScreen(c.world), c.screen, 0.01f);
    }
    EXPECT_LT(straight.WorldToScreen({0, 0, -3}).z, 0.0f);
}

TEST_F(CameraTest, TiltedCameraKeepsItsAxisOnTheCentre) {
    // As the game sets it: above and behind the crowd, looking down at it.
    const glm::vec3 eye{2, 12, -9};
    const glm::vec3 target{2, 0, 6};
    Camera& cam = Make(eye, target);
    const engine::Transform& t = cam.GetTransform();

    const glm::vec3 centre = cam.WorldToScreen(target);
    ExpectNear(centre, {540, 960, glm::length(target - eye)}, 1e-3f);

    // With the default 60 degree field of view and a distance of about 19.2, one unit covers
    // roughly 87 pixels, so the 20 pixel margins here leave plenty of room while still catching a
    // flipped axis.
    const glm::vec3 right = cam.WorldToScreen(target + t.Right());
    EXPECT_GT(right.x, 560);
    EXPECT_NEAR(right.y, 960, 1e-2f);
    const glm::vec3 up = cam.WorldToScreen(target + t.Up());
    EXPECT_GT(up.y, 980);
    EXPECT_NEAR(up.x, 540, 1e-2f);
    // Further along the track (z forward) is higher on a portrait screen.
    EXPECT_GT(cam.WorldToScreen(target + glm::vec3(0, 0, 4)).y, centre.y);
    // World x right stays screen right.
    EXPECT_GT(cam.WorldToScreen(target + glm::vec3(1, 0, 0)).x, centre.x);
}

TEST_F(CameraTest, ScaleAboveTheCameraDoesNotChangeTheView) {
    auto& rig = scene.CreateObject("rig");
    rig.GetTransform().SetLocalScale({2, 3, 0.5f});
    Camera& cam = Make({0, 5, -5}, {0, 0, 0}, &rig);
    const glm::vec3 s = cam.WorldToScreen({0, 0, 0});
    ExpectNear(s, {540, 960, glm::length(glm::vec3(0, 5, -5))}, 1e-3f);
    const glm::mat4 view = cam.ViewMatrix();
    // The first column of a pure rotation has length 1, so any of the rig's scale leaking into the
    // view matrix would show up here.
    EXPECT_NEAR(glm::length(glm::vec3(view[0])), 1.0f, 1e-5f);
}

TEST_F(CameraTest, RayThroughAScreenPointHitsTheWorldPoint) {
    Camera& cam = Make({1, 8, -6}, {0, 0, 3});
    const glm::vec3 points[] = {{0, 0, 3}, {3, 0, 8}, {-2, 1, 1}, {0.5f, 0, -1}};
    for (const glm::vec3& p : points) {
        const glm::vec3 s = cam.WorldToScreen(p);
        const Camera::Ray ray = cam.ScreenToWorldRay({s.x, s.y});
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // Taking away the part of the offset that runs along the ray leaves the perpendicular
        // distance from the point to the ray, which must be about zero. The unit direction checked
        // above is what makes this subtraction valid.
        const glm::vec3 toPoint = p - ray.origin;
        const float along = glm::dot(toPoint, ray.direction);
        EXPECT_GT(along, 0.0f);
        EXPECT_NEAR(glm::length(toPoint - along * ray.direction), 0.0f, 1e-3f);
        // The origin is on the near plane.
        EXPECT_NEAR(cam.WorldToScreen(ray.origin).z, cam.NearClip(), 1e-4f);
    }
}

TEST_F(CameraTest, AspectFollowsTheScreenAndIgnoresAnEmptyOne) {
    Camera& cam = Make({0, 0, 0}, {0, 0, 1});
    engine::Screen& screen = scene.GetScreen();
    EXPECT_EQ(screen.Size(), Camera::kReferenceScreen);
    screen.SetSize(720, 720);
    EXPECT_FLOAT_EQ(screen.Aspect(), 1.0f);
    ExpectNear(cam.WorldToScreen({0, 0, 5}), {360, 360, 5}, 1e-3f);
    screen.SetSize(0, 0);  // minimised
    EXPECT_EQ(screen.Size(), glm::ivec2(720, 720));
    const glm::mat4 p = cam.ProjectionMatrix();
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_TRUE(std::isfinite(p[i][j]));
}

// A taller screen keeps the track's width on screen and shows more above and below; a wider one
// keeps the height and shows more beside. A point on the reference screen's right edge (or its
// top edge) stays on that edge of the new screen; the ray through a screen point finds it again.
TEST_F(CameraTest, TheViewGrowsWithTheScreenAlongItsLongSide) {
    Camera& cam = Make({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(cam.SetFieldOfView(90));
    const float across = 5.0f * 1080.0f / 1920.0f;
    struct Case {
        glm::ivec2 screen;
        glm::vec3 kept;      // a point on the edge that is kept
        glm::vec2 onScreen;  // where it lands, as a share of the screen
        float vertical;      // the angle shown, degrees
    } cases[] = {
        {{1080, 1920}, {across, 5, 5}, {1, 1}, 90},
        {{1080, 2340}, {across, 0, 5}, {1, 0.5f}, 2 * glm::degrees(std::atan(2340.0f / 1920))},
        {{3072, 1920}, {0, 5, 5}, {0.5f, 1}, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y));
        scene.GetScreen().SetSize(c.screen.x, c.screen.y);
        EXPECT_NEAR(cam.VerticalFieldOfView(), c.vertical, 1e-3f);
        const glm::vec2 share = glm::vec2(cam.WorldToScreen(c.kept)) / glm::vec2(c.screen);
        EXPECT_NEAR(share.x, c.onScreen.x, 1e-4f);
        EXPECT_NEAR(share.y, c.onScreen.y, 1e-4f);
        const Camera::Ray ray = cam.ScreenToWorldRay(c.onScreen * glm::vec2(c.screen));
        EXPECT_NEAR(glm::length(glm::normalize(c.kept) - ray.direction), 0.0f, 1e-4f);
    }
}

TEST_F(CameraTest, BadLensSettingsAreRefused) {
    Camera& cam = Make({0, 0, 0}, {0, 0, 1});
    // NaN fails every ordered comparison, so a check that only looks for values out of range would
    // let it through.
    for (float fov : {0.0f, -10.0f, 180.0f, NAN}) EXPECT_FALSE(cam.SetFieldOfView(fov));
    EXPECT_EQ(cam.FieldOfView(), 60.0f);
    // In turn: near at zero, near negative, both equal, near past far, far infinite, near NaN. A
    // refused pair must leave both planes at their defaults.
    const float planes[][2] = {{0, 10}, {-1, 10}, {5, 5}, {5, 1}, {0.1f, INFINITY}, {NAN, 1}};
    for (const auto& p : planes) EXPECT_FALSE(cam.SetClipPlanes(p[0], p[1]));
    EXPECT_EQ(cam.NearClip(), 0.1f);
    EXPECT_EQ(cam.FarClip(), 500.0f);
}

TEST_F(CameraTest, MainIsTheFirstActiveFlaggedCameraOfTheScene) {
    EXPECT_EQ(Camera::Main(scene), nullptr);
    Camera& plain = Make({0, 0, 0}, {0, 0, 1});
    EXPECT_EQ(Camera::Main(scene), nullptr);

    Camera& first = Make({0, 0, 0}, {0, 0, 1});
    Camera& second = Make({0, 0, 0}, {0, 0, 1});
    first.SetMain(true);
    second.SetMain(true);
    EXPECT_EQ(Camera::Main(scene), &first);

    first.Owner().SetActive(false);
    EXPECT_EQ(Camera::Main(scene), &second);

    engine::Scene other;
    other.CreateObject("camera").AddComponent<Camera>().SetMain(true);
    EXPECT_EQ(Camera::Main(scene), &second);

    // A template is never the main camera; its clone can be.
    auto& tmpl = scene.CreateTemplate("camera rig");
    tmpl.AddComponent<Camera>().SetMain(true);
    scene.Destroy(second.Owner());
    // Destroyed objects are flushed before asking again. The first camera is still inactive and
    // the template does not count, so nothing is left to be main.
    scene.FlushDestroyed();
    EXPECT_EQ(Camera::Main(scene), nullptr);
    // The clone takes over the main flag set on the template's camera.
    Camera* clone = scene.Clone(tmpl).GetComponent<Camera>();
    EXPECT_EQ(Camera::Main(scene), clone);
    (void)plain;
}

}  // namespace
