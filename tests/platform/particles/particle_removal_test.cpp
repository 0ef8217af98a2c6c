#include <gtest/gtest.h>

#include "platform/core/random.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene.hpp"
#include "platform/particles/particle_effect.hpp"

namespace {

// Every warrior's death used to leave its played effect's object in the scene for good: a
// long play grew by one object per kill.
TEST(ParticleRemoval, OneShotEffectGoesOnceItsBurstHasPlayedOut) {
    struct Case {
        const char* name;
        bool removeWhenDone;
        bool play;
        bool gone;  // after the burst's lifetime
    };
    const Case cases[] = {
        {"one-shot, played", true, true, true},
        {"one-shot, parked and never played", true, false, false},
        {"pooled, played", false, true, false},
    };
    for (const Case& c : cases) {
        engine::Random::Effects().Seed(3);
        engine::Scene scene;
        scene.Start();
        engine::SceneObject& object = scene.CreateObject("fx");
        auto& fx = object.AddComponent<engine::ParticleEffect>(
            engine::ParticleEffect::Burst{.count = 8, .lifetime = 0.5f});
        fx.SetRemoveWhenDone(c.removeWhenDone);
        const engine::Ref<engine::SceneObject> ref(object);
        if (c.play) fx.Play();
        for (int i = 0; i < 15; ++i) scene.Step(1.0f / 60.0f);
        ASSERT_TRUE(ref) << c.name << ": still playing, so still there";
        for (int i = 0; i < 30; ++i) scene.Step(1.0f / 60.0f);
        EXPECT_EQ(!ref, c.gone) << c.name;
    }
}

}  // namespace
