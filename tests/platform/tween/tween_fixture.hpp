#pragma once
// A scene with its tweens and a few helpers for the tween tests.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/random.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/transform.hpp"
#include "platform/tween/tweens.hpp"

namespace test {

class TweenFixture : public ::testing::Test {
protected:
    // Shakes draw from the effects source, which every test of the process shares: seeded here so
    // a shake's path does not depend on the tests that ran before.
    TweenFixture() { engine::Random::Effects().Seed(7); }

    engine::Transform& Make(glm::vec3 position = glm::vec3(0), const char* name = "t") {
        engine::SceneObject& o = scene.CreateObject(name);
        o.GetTransform().SetPosition(position);
        return o.GetTransform();
    }
    // One frame of dt seconds, scaled and real alike.
    void Step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) tweens.Update(dt, dt);
    }
    void DestroyNow(engine::Transform& t) {
        scene.Destroy(t.Owner());
        scene.FlushDestroyed();
    }
    // A callback that appends `tag` to the log.
    std::function<void()> Note(std::string tag) {
        return [this, tag = std::move(tag)] { log.push_back(tag); };
    }

    engine::Scene scene;
    engine::Tweens& tweens = scene.GetTweens();
    std::vector<std::string> log;
};

inline void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace test
