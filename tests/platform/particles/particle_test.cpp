/*
 * Plays bursts inside a running scene and compares the live particles with values worked out by
 * hand: counts, directions, fall, colour and size. The fixture seeds the effects random source and
 * starts the scene before each test, and its helpers make an emitter and advance the scene by a
 * chosen frame length. Some tests step the whole scene, so that time scale and visibility take
 * part. Others advance a single effect directly when only its age matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "platform/core/random.hpp"
#include "platform/core/scene.hpp"
#include "platform/particles/particle_effect.hpp"

namespace {

using engine::ParticleEffect;
using Burst = ParticleEffect::Burst;
using Shape = ParticleEffect::Shape;

class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random source is reached without the scene, so what earlier tests drew would carry
        // over; seeding here gives each test the same directions and speeds in any test order.
        engine::Random::Effects().Seed(7);
        scene.Start();
    }
    ParticleEffect& Make(const Burst& burst, glm::vec3 at = {0, 0, 0}) {
        auto& o = scene.CreateObject("effect");
        o.GetTransform().SetPosition(at);
        return o.AddComponent<ParticleEffect>(burst);
    }
    void Run(float seconds, float frame = 1.0f / 60.0f) {
        // The last step is cut to the time left, so the total does not depend on the frame length.
        // The small floor keeps rounding in the repeated subtraction from adding one more tiny
        // step.
        for (; seconds > 1e-5f; seconds -= frame) scene.Step(std::min(frame, seconds));
    }
    engine::Scene scene;
};

TEST_F(ParticleTest, BurstLivesItsLifetimeThenIdles) {
    ParticleEffect& fx = Make({.count = 20, .lifetime = 0.5f});
    EXPECT_FALSE(fx.IsPlaying());
    fx.Play();
    EXPECT_TRUE(fx.IsPlaying());
    EXPECT_EQ(fx.Particles().size(), 20u);
    // 0.45 s is short of the 0.5 s lifetime and the next 0.1 s brings the total to 0.55 s, so the
    // whole burst must end between the two checks.
    Run(0.45f);
    EXPECT_EQ(fx.Particles().size(), 20u);
    Run(0.1f);
    EXPECT_FALSE(fx.IsPlaying());
    EXPECT_TRUE(fx.Particles().empty());

    // A count of zero is a valid burst, but playing it must leave the effect idle at once, without
    // waiting for a step.
    ParticleEffect& empty = Make({.count = 0});
    empty.Play();
    EXPECT_FALSE(empty.IsPlaying());
}

TEST_F(ParticleTest, DirectionsAndSpeedsFollowTheShape) {
    struct Case {
        const char* name;
        Shape shape;
        float coneAngle;
        bool someGoDown;
    } cases[] = {
        {"sphere", Shape::Sphere, 30, true},
        {"cone", Shape::ConeUp, 30, false},
        {"straight up", Shape::ConeUp, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::vec3 at{1, 2, 3};
        ParticleEffect& fx = Make({.count = 300,
                                   .lifetime = 5,
                                   .minSpeed = 2,
                                   .maxSpeed = 3,
                                   .gravity = 0,
                                   .shape = c.shape,
                                   .coneAngle = c.coneAngle,
                                   .radius = 0.5f},
                                  at);
        // Nothing is stepped before the checks, so they see positions and velocities exactly as
        // spawned.
        fx.Play();
        bool down = false;
        for (const auto& p : fx.Particles()) {
            const glm::vec3 out = p.position - at;
            // Particles start on the shell of the radius, not somewhere inside it.
            EXPECT_NEAR(glm::length(out), 0.5f, 1e-4f);
            const float speed = glm::length(p.velocity);
            EXPECT_GE(speed, 2.0f - 1e-4f);
            EXPECT_LE(speed, 3.0f + 1e-4f);
            // Rounding can push the ratio just past 1 for a particle going straight up, and acos
            // would then give NaN; hence the clamp.
            const float fromUp =
                glm::degrees(std::acos(std::clamp(p.velocity.y / speed, -1.0f, 1.0f)));
            if (c.shape == Shape::ConeUp) {
                // acos is steep near 1: a cosine wrong by 6e-8 already reads as about 0.02
                // degrees, so the straight-up case needs this slack.
                EXPECT_LE(fromUp, c.coneAngle + 0.1f);
            }
            down = down || p.velocity.y < 0;
        }
        EXPECT_EQ(down, c.someGoDown);
    }
}

TEST_F(ParticleTest, FallIsTheSameAtAnyFrameRate) {
    for (float frame : {1.0f / 120.0f, 1.0f / 30.0f, 0.1f}) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        ParticleEffect& fx =
            Make({.count = 3, .lifetime = 2, .minSpeed = 1, .maxSpeed = 1, .gravity = 0.5f});
        fx.Play();
        // The spawn state must be kept apart from the live particles, which the steps below move.
        const auto start = fx.Particles();
        Run(0.6f, frame);
        ASSERT_EQ(fx.Particles().size(), 3u);
        const float t = 0.6f;
        const float g = 0.5f * ParticleEffect::kGravity;
        for (size_t i = 0; i < 3; ++i) {
            const auto& p = fx.Particles()[i];
            // The exact fall, p + v*t - g*t*t/2. Updating the velocity first and then the position
            // would be off by g*t*frame/2, which is 0.03 g for the 0.1 s frame, so the effect has
            // to integrate exactly.
            const glm::vec3 expected =
                start[i].position + start[i].velocity * t + glm::vec3(0, -0.5f * g * t * t, 0);
            EXPECT_NEAR(glm::length(p.position - expected), 0.0f, 1e-3f);
        }
        fx.Stop();
    }
}

TEST_F(ParticleTest, ColourFadesAndSizeScalesOverLife) {
    ParticleEffect& fx = Make({.count = 4, .lifetime = 1, .startSize = 0.2f, .endScale = 0.5f});
    fx.SetStartColor({1, 0.5f, 0.25f, 0.8f});
    fx.Play();
    EXPECT_EQ(fx.Particles()[0].color, glm::vec4(1, 0.5f, 0.25f, 0.8f));
    fx.SetStartColor({0, 0, 1, 1});  // for the next burst only
    // Half of the 1 s life: alpha falls from 0.8 to 0.4 while the colour holds, and size goes
    // halfway from 0.2 to 0.2 * 0.5 = 0.1, giving 0.15.
    fx.Simulate(0.5f);
    for (const auto& p : fx.Particles()) {
        EXPECT_NEAR(p.color.a, 0.4f, 1e-5f);
        EXPECT_EQ(glm::vec3(p.color), glm::vec3(1, 0.5f, 0.25f));
        EXPECT_NEAR(p.size, 0.15f, 1e-5f);
    }
    fx.Play();
    EXPECT_EQ(fx.Particles()[0].color, glm::vec4(0, 0, 1, 1));
}

TEST_F(ParticleTest, HandsItsParticlesToTheFrame) {
    ParticleEffect& fx =
        Make({.count = 5, .startSize = 0.3f, .look = engine::ParticleShape::Square});
    fx.Play();
    fx.Simulate(0.1f);
    engine::RenderList frame;
    frame.particles.push_back({});  // another effect's
    // Appending must keep what is already in the list, so this effect's particles begin at index
    // 1.
    fx.AppendTo(frame.particles);
    ASSERT_EQ(frame.particles.size(), 6u);
    for (size_t i = 0; i < 5; ++i) {
        const auto& drawn = frame.particles[i + 1];
        EXPECT_EQ(drawn.position, fx.Particles()[i].position);
        EXPECT_EQ(drawn.color, fx.Particles()[i].color);
        EXPECT_EQ(drawn.size, 0.3f);
        EXPECT_EQ(drawn.shape, engine::ParticleShape::Square);
    }
}

TEST_F(ParticleTest, ParticlesStayInTheWorldWhenTheEmitterMoves) {
    auto& parent = scene.CreateObject("unit");
    parent.GetTransform().SetPosition({10, 0, 5});
    auto& child = scene.CreateObject("hit point", &parent);
    child.GetTransform().SetLocalPosition({0, 1, 0});
    auto& fx = child.AddComponent<ParticleEffect>(
        Burst{.count = 5, .lifetime = 1, .minSpeed = 0, .maxSpeed = 0, .gravity = 0});
    fx.Play();
    parent.GetTransform().SetPosition({-10, 0, 0});
    Run(0.2f);
    // The spawn point is the parent's place at Play plus the child's offset, (10, 0, 5) + (0, 1,
    // 0). With no speed and no gravity, any difference could only come from following the emitter.
    for (const auto& p : fx.Particles()) EXPECT_EQ(p.position, glm::vec3(10, 1, 5));
}

TEST_F(ParticleTest, PlayRestartsStopClears) {
    ParticleEffect& fx = Make({.count = 10, .lifetime = 1});
    fx.Play();
    Run(0.5f);
    fx.Play();
    // Still 10, not 20: a second Play replaces the burst in flight.
    ASSERT_EQ(fx.Particles().size(), 10u);
    for (const auto& p : fx.Particles()) EXPECT_EQ(p.age, 0.0f);
    fx.Stop();
    EXPECT_FALSE(fx.IsPlaying());
}

TEST_F(ParticleTest, FollowsScaledTimeAndVisibility) {
    ParticleEffect& fx = Make({.count = 6, .lifetime = 0.5f});
    fx.Play();
    scene.GetTime().SetTimeScale(0);
    // Twice the lifetime in unscaled time, yet at scale 0 no particle may age.
    Run(1.0f);
    EXPECT_EQ(fx.Particles().size(), 6u);
    scene.GetTime().SetTimeScale(1);

    // Hidden: the burst goes, and nothing plays while hidden.
    fx.Owner().SetActive(false);
    EXPECT_FALSE(fx.IsPlaying());
    fx.Play();
    EXPECT_FALSE(fx.IsPlaying());

    fx.SetPlayOnShown(true);
    fx.Owner().SetActive(true);
    // Checked without a step: the burst starts inside SetActive itself.
    EXPECT_EQ(fx.Particles().size(), 6u);
}

TEST_F(ParticleTest, UnsoundBurstIsRefused) {
    struct Case {
        Burst burst;
        const char* message;
    } cases[] = {
        {{.count = -1}, "count"},           {{.lifetime = 0}, "lifetime"},
        {{.lifetime = NAN}, "lifetime"},    {{.minSpeed = 3, .maxSpeed = 1}, "speeds"},
        {{.minSpeed = -1}, "speeds"},       {{.startSize = -0.1f}, "sizes"},
        {{.gravity = INFINITY}, "gravity"}, {{.coneAngle = 200}, "cone angle"},
        {{.radius = -1}, "radius"},
    };
    ParticleEffect& fx = Make({.count = 3});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // The message must name the field at fault. NaN has its own case because comparisons with
        // it are false, so a plain "not above zero" test written as lifetime <= 0 would let it
        // through.
        EXPECT_NE(ParticleEffect::Validate(c.burst).find(c.message), std::string::npos);
        EXPECT_FALSE(fx.SetBurst(c.burst));
        // A refused burst leaves the previous one in force, untouched.
        EXPECT_EQ(fx.GetBurst().count, 3);
    }
    EXPECT_EQ(ParticleEffect::Validate(Burst{}), "");
}

}  // namespace
