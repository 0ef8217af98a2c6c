/*
 * Steps a scene by hand, 0.05 s at a time, and checks where the main camera stands and whether the
 * shake says it is running. The fixture starts a scene with one main camera; the tests then take
 * the shake from CameraShake::Instance(), start it with Shake() and compare the camera with its
 * rest position. Time passes just through scene.Step, so a shake's length is a count of steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "platform/core/scene.hpp"
#include "platform/render/camera.hpp"
#include "platform/tween/tweens.hpp"
#include "utils/camera_shake.hpp"

namespace {

using utils::CameraShake;

class CameraShakeTest : public ::testing::Test {
protected:
    CameraShakeTest() {
        camera = &scene.CreateObject("camera").GetTransform();
        camera->SetPosition(kRest);
        camera->Owner().AddComponent<engine::Camera>().SetMain(true);
        scene.Start();
    }
    void Run(float seconds) {
        // The 1e-4 margin keeps rounding in the summed t from adding a step: Run(0.15f) steps at
        // 0, 0.05 and 0.1, then stops.
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f) scene.Step(0.05f);
    }
    float Off() const { return glm::length(camera->Position() - kRest); }

    static constexpr glm::vec3 kRest{0, 6, -8};
    engine::Scene scene;
    engine::Transform* camera = nullptr;
};

TEST_F(CameraShakeTest, MadeOnFirstUseOnItsOwnObjectWithTheCameraAtRest) {
    CameraShake& shake = CameraShake::Instance();
    EXPECT_EQ(shake.Owner().Name(), "Utils.CameraShake");
    EXPECT_EQ(&CameraShake::Instance(), &shake);
    EXPECT_EQ(shake.DefaultPosition(), kRest);
    EXPECT_FALSE(shake.IsShaking());
}

TEST_F(CameraShakeTest, ShakeStaysSmallAndEndsAtRestAfterOnePointOneSeconds) {
    CameraShake::Instance().Shake();
    float widest = 0;
    for (int i = 0; i < 20; ++i) {
        scene.Step(0.05f);
        widest = std::max(widest, Off());
    }
    EXPECT_GT(widest, 0.01f);
    // SHAKE_POWER off on all three axes at once gives a length of SHAKE_POWER times sqrt(3).
    EXPECT_LE(widest, CameraShake::SHAKE_POWER * std::sqrt(3.0f) + 1e-4f);
    EXPECT_TRUE(CameraShake::Instance().IsShaking());  // returning to rest until 1.1 s
    Run(0.15f);
    EXPECT_FALSE(CameraShake::Instance().IsShaking());
    EXPECT_EQ(camera->Position(), kRest);
}

TEST_F(CameraShakeTest, TapDuringAShakeIsIgnoredAndALaterOneStartsFromRest) {
    CameraShake& shake = CameraShake::Instance();
    shake.Shake();
    Run(0.5f);
    const glm::vec3 mid = camera->Position();
    shake.Shake();
    EXPECT_EQ(camera->Position(), mid);  // not put back at rest: the first shake goes on
    Run(0.65f);                          // 1.15 s after the first tap
    EXPECT_FALSE(shake.IsShaking());     // a restarted shake would still run until 1.6 s
    EXPECT_EQ(camera->Position(), kRest);

    camera->SetPosition({3, 3, 3});  // moved by something else meanwhile
    shake.Shake();
    EXPECT_EQ(camera->Position(), kRest);
    EXPECT_TRUE(shake.IsShaking());
    Run(1.15f);
    EXPECT_EQ(camera->Position(), kRest);
}

TEST_F(CameraShakeTest, KilledShakeDoesNotBlockTheNextOne) {
    CameraShake& shake = CameraShake::Instance();
    shake.Shake();
    scene.Step(0.05f);
    // The shake cut off here doesn't reach its own end, so a running flag cleared just there would
    // block the next tap.
    scene.GetTweens().KillAll();
    shake.Shake();
    EXPECT_TRUE(shake.IsShaking());
}

// Each shake swings its own way: a seed that stayed the same would shake every tap alike.
TEST_F(CameraShakeTest, EachShakeSwingsItsOwnWay) {
    CameraShake& shake = CameraShake::Instance();
    std::vector<glm::vec3> paths[2];
    for (std::vector<glm::vec3>& path : paths) {
        shake.Shake();
        for (int i = 0; i < 23; ++i) {
            scene.Step(0.05f);
            path.push_back(camera->Position());
        }
        // 23 steps make 1.15 s, past the end at 1.1 s. Were the shake still running, the next
        // Shake() would be ignored.
        ASSERT_FALSE(shake.IsShaking());
    }
    EXPECT_NE(paths[0], paths[1]);
}

}  // namespace
