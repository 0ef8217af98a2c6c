/*
 * Feeds hand-picked frame times to the tweens of a live scene, then checks where values land,
 * which callbacks fire and what the handles report. A typical test makes an object, starts a tween
 * through the fixture's `tweens`, keeps the returned Tween handle, advances time with Step and
 * compares. Linear ease is set where a midway value matters, so that progress is proportional to
 * time: 10 units over 1 s stand at 5 after 0.5 s. Tests that loop over cases share one scene for
 * all of them, so a tween left behind by one case would still show in the closing ActiveCount
 * check.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/random.hpp"
#include "tween_fixture.hpp"

namespace {

using engine::Ease;
using engine::Transform;
using engine::Tween;
using engine::Tweens;
using test::ExpectNear;

// Gives these tests a suite name of their own over the shared fixture. GoogleTest builds a new
// fixture object for every TEST_F, so each test starts with an empty scene, an empty log and a
// freshly seeded effects source.
class TweenTest : public test::TweenFixture {};

// ---- values -------------------------------------------------------------------------------------

struct EndCase {
    // Shown in the trace when a case fails, since all cases run through the same assertions.
    const char* name;
    // Starts a tween that lasts 1 s, which the step counts in the test rely on, and returns its
    // handle so that OnComplete can be chained on.
    std::function<Tween(Tweens&, Transform&)> make;
    // Called once the time is up. World values are compared with a tolerance because they pass
    // through the parent's transform; local ones are written directly and must match exactly.
    std::function<void(const Transform&)> expect;
};

// The child starts at local (1, 2, 3) under a parent at (10, 0, 0): world (11, 2, 3).
const EndCase kEndCases[] = {
    {"MoveTo",
     [](Tweens& tw, Transform& t) {
         // The target is in world space: under the parent at x = 10 the child has to end at local
         // x = -5 for its world x to read 5.
         return tw.MoveTo(t, {5, 6, 7}, 1);
     },
     [](const Transform& t) {
         ExpectNear(t.Position(), {5, 6, 7});
     }},
    {"LocalMoveTo",
     [](Tweens& tw, Transform& t) {
         return tw.LocalMoveTo(t, {5, 6, 7}, 1);
     },
     [](const Transform& t) { EXPECT_EQ(t.LocalPosition(), glm::vec3(5, 6, 7)); }},
    {"MoveAxisTo world z",
     [](Tweens& tw, Transform& t) { return tw.MoveAxisTo(t, engine::Axis::Z, 9, 1); },
     [](const Transform& t) {
         // Only z may change: x is still 10 + 1 from the parent and the child, y still 2.
         ExpectNear(t.Position(), {11, 2, 9});
     }},
    {"MoveAxisTo local y",
     [](Tweens& tw, Transform& t) {
         return tw.MoveAxisTo(t, engine::Axis::Y, 4, 1, engine::Space::Local);
     },
     [](const Transform& t) { EXPECT_EQ(t.LocalPosition(), glm::vec3(1, 4, 3)); }},
    {"ScaleTo uniform", [](Tweens& tw, Transform& t) { return tw.ScaleTo(t, 2.0f, 1); },
     [](const Transform& t) { EXPECT_EQ(t.LocalScale(), glm::vec3(2)); }},
    {"ScaleTo vector",
     [](Tweens& tw, Transform& t) {
         return tw.ScaleTo(t, {1, 2, 3}, 1);
     },
     [](const Transform& t) { EXPECT_EQ(t.LocalScale(), glm::vec3(1, 2, 3)); }},
    {"RotateTo",
     [](Tweens& tw, Transform& t) {
         // A positive turn about y carries forward from +z towards +x, so 90 degrees end at (1, 0,
         // 0); the local -90 of the next case ends at (-1, 0, 0).
         return tw.RotateTo(t, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)), 1);
     },
     [](const Transform& t) {
         ExpectNear(t.Forward(), {1, 0, 0});
     }},
    {"RotateEulerTo local",
     [](Tweens& tw, Transform& t) {
         return tw.RotateEulerTo(t, {0, -90, 0}, 1, engine::RotateMode::Fast, engine::Space::Local);
     },
     [](const Transform& t) {
         ExpectNear(t.Forward(), {-1, 0, 0});
     }},
    {"LookAt",
     [](Tweens& tw, Transform& t) {
         // The point shares the child's world x and y and lies behind it, from z = 3 to z = -20,
         // so the turn is a full half circle. That is the awkward case for a rotation between two
         // directions, as they are exactly opposite.
         return tw.LookAt(t, {11, 2, -20}, 1);
     },
     [](const Transform& t) {
         ExpectNear(t.Forward(), {0, 0, -1});
     }},
};

TEST_F(TweenTest, EveryTransformTweenEndsExactlyOnItsTarget) {
    for (const EndCase& c : kEndCases) {
        SCOPED_TRACE(c.name);
        Transform& parent = Make({10, 0, 0}, "parent");
        Transform& t = Make();
        // With false the child does not keep its world place; its local position is then set
        // outright, which makes the starting point the same in every case.
        t.SetParent(&parent, false);
        t.SetLocalPosition({1, 2, 3});
        bool done = false;
        Tween tween = c.make(tweens, t).OnComplete([&] { done = true; });
        // Three steps reach 0.9 s, just short of the 1 s duration, so the tween must still be
        // playing and must not have called back. Two more reach 1.5 s, and the overshoot must not
        // carry the value past its target.
        Step(0.3f, 3);
        EXPECT_TRUE(tween.IsPlaying());
        EXPECT_FALSE(done);
        Step(0.3f, 2);
        c.expect(t);
        EXPECT_TRUE(done);
        // A finished tween is removed by default, so its handle goes inactive without a Kill.
        EXPECT_FALSE(tween.IsActive());
    }
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndSetEaseChangesIt) {
    Transform& a = Make();
    Transform& b = Make();
    tweens.MoveTo(a, {10, 0, 0}, 1);
    tweens.MoveTo(b, {10, 0, 0}, 1).SetEase(Ease::Linear);
    Step(0.5f);
    // OutQuad is 1 - (1 - t)^2, so halfway through the time it has covered 1 - 0.25 = 0.75 of the
    // way, 7.5 of 10. Linear stands at 5.
    EXPECT_FLOAT_EQ(a.Position().x, 7.5f);
    EXPECT_FLOAT_EQ(b.Position().x, 5.0f);
}

TEST_F(TweenTest, MoveAxisLeavesTheOtherAxesToWhoeverElseMovesThem) {
    Transform& t = Make();
    tweens.MoveAxisTo(t, engine::Axis::Z, 8, 1).SetEase(Ease::Linear);
    for (int i = 1; i <= 10; ++i) {
        // Sets x before each step and passes the current z through, so the tween alone drives z.
        // If the tween wrote a whole position from its own start, x would be thrown back on every
        // step instead of ending at 10.
        t.SetPosition({static_cast<float>(i), 0, t.Position().z});  // something else moves x
        Step(0.1f);
    }
    ExpectNear(t.Position(), {10, 0, 8});
}

TEST_F(TweenTest, RotateModesTakeTheShortTurnOrSpinBeyond360) {
    Transform& fast = Make();
    Transform& beyond = Make();
    // Both calls give Euler angles in degrees; the mode decides whether the turn is reduced to the
    // shortest one or taken as written.
    tweens.RotateEulerTo(fast, {0, 270, 0}, 1, engine::RotateMode::Fast).SetEase(Ease::Linear);
    tweens.RotateEulerTo(beyond, {0, 720, 0}, 1, engine::RotateMode::FastBeyond360)
        .SetEase(Ease::Linear);
    Step(0.25f);
    // 270 the short way is -90: a quarter of it turns left, not right.
    ExpectNear(fast.Forward(), {std::sin(glm::radians(-22.5f)), 0, std::cos(glm::radians(22.5f))});
    ExpectNear(beyond.Forward(), {0, 0, -1});  // a quarter of two turns is half a turn
    Step(0.25f);
    // Halfway through 720 degrees is one full turn, so it faces forward again, as it does at the
    // end. The quarter-time check above is what tells a real spin from no movement at all.
    ExpectNear(beyond.Forward(), {0, 0, 1});
    Step(0.5f);
    ExpectNear(fast.Forward(), {-1, 0, 0});
    ExpectNear(beyond.Forward(), {0, 0, 1});
}

TEST_F(TweenTest, GenericTweensDriveAnyValueToItsExactEnd) {
    engine::Object owner;
    float opacity = 1;
    glm::vec2 size{0, 0};
    glm::vec3 colour{0, 0, 0};
    tweens.FloatTo(
        owner, [&] { return opacity; }, [&](float v) { opacity = v; }, 0.25f, 0.7f);
    tweens.Vec2To(
        owner, [&] { return size; }, [&](glm::vec2 v) { size = v; }, {3, 4}, 0.7f);
    tweens.Vec3To(
        owner, [&] { return colour; }, [&](glm::vec3 v) { colour = v; }, {1, 0.5f, 0}, 0.7f);
    // Doubling a float is exact, so two steps of 0.35f add up to precisely 0.7f and the second one
    // finishes all three tweens. The end values can then be compared with EXPECT_EQ.
    Step(0.35f);
    // Opacity falls from 1 to 0.25, so halfway it must lie strictly between the two whatever the
    // default ease.
    EXPECT_LT(opacity, 1.0f);
    EXPECT_GT(opacity, 0.25f);
    Step(0.35f);
    EXPECT_EQ(opacity, 0.25f);
    EXPECT_EQ(size, glm::vec2(3, 4));
    EXPECT_EQ(colour, glm::vec3(1, 0.5f, 0));
}

// ---- punch and shake ----------------------------------------------------------------------------

TEST_F(TweenTest, PunchSwingsAroundItsStartAndComesBackExactly) {
    struct Case {
        // At 1 the punch also swings to the far side of the start; at 0 it only leaves the start
        // towards the punch and returns.
        float elasticity;
        bool swingsBack;
    };
    for (const Case c : {Case{1.0f, true}, Case{0.0f, false}}) {
        SCOPED_TRACE(c.elasticity);
        Transform& t = Make();
        // Three different, uneven components show that the tween returns to the scale it found,
        // not to 1 or to one value for all axes.
        t.SetLocalScale({1.3f, 0.7f, 1.1f});
        const glm::vec3 start = t.LocalScale();
        tweens.PunchScale(t, {0.5f, 0.5f, 0.5f}, 0.5f, 4, c.elasticity);
        float lowest = start.x;
        float highest = start.x;
        for (int i = 0; i < 64; ++i) {  // a little past the end: 60 frames may sum short of it
            Step(1.0f / 120.0f);
            lowest = std::min(lowest, t.LocalScale().x);
            highest = std::max(highest, t.LocalScale().x);
        }
        // The peak must pass half of the 0.5 punch and may not exceed the whole of it: for a start
        // of 1.3 it lies above 1.55 and at most at 1.8.
        EXPECT_GT(highest, start.x + 0.25f);
        EXPECT_LE(highest, start.x + 0.5f);
        if (c.swingsBack) {
            EXPECT_LT(lowest, start.x - 0.1f);
        } else {
            EXPECT_GE(lowest, start.x);
        }
        // Exact on purpose: even a tiny remainder would add up when the same object is punched
        // again and again.
        EXPECT_EQ(t.LocalScale(), start);
    }
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthAndEndsExactlyAtItsStart) {
    struct Case {
        const char* name;
        glm::vec3 strength;
        engine::ShakeRandomness mode;
    };
    // The strengths differ by axis, so a limit applied to the wrong axis would show. In the last
    // case y and z have no strength and must stay still to within the tolerance.
    const Case cases[] = {{"full", {2, 1, 0.5f}, engine::ShakeRandomness::Full},
                          {"harmonic", {2, 1, 0.5f}, engine::ShakeRandomness::Harmonic},
                          {"x only", {1, 0, 0}, engine::ShakeRandomness::Full}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& t = Make({4, 5, 6});
        const glm::vec3 start = t.LocalPosition();
        tweens.ShakePosition(t, 0.8f, c.strength, 12, 90, true, c.mode).SetEase(Ease::Linear);
        std::vector<glm::vec3> offsets;
        for (int i = 0; i < 50; ++i) {  // a little past the end
            Step(1.0f / 60.0f);
            // Offsets are taken from the object's own start at (4, 5, 6), so a shake that worked
            // around the origin would break the limits at once.
            offsets.push_back(t.LocalPosition() - start);
        }
        float furthest = 0;
        for (const glm::vec3& o : offsets) {
            furthest = std::max(furthest, glm::length(o));
            EXPECT_LE(std::abs(o.x), c.strength.x + 1e-4f);
            EXPECT_LE(std::abs(o.y), c.strength.y + 1e-4f);
            EXPECT_LE(std::abs(o.z), c.strength.z + 1e-4f);
        }
        // The limits alone would also pass for an object that never moved; this asks for at least
        // 0.3 of the x strength, 0.6 when it is 2.
        EXPECT_GT(furthest, 0.3f * c.strength.x);
        EXPECT_EQ(t.LocalPosition(), start);
    }
}

TEST_F(TweenTest, HarmonicShakeSwingsInOnePlane) {
    engine::Random::Effects().Seed(7);
    Transform& t = Make();
    tweens.ShakePosition(t, 1.0f, 1.0f, 10, 60, false, engine::ShakeRandomness::Harmonic);
    std::vector<glm::vec3> offsets;
    // 59 frames of 1/60 s stop just short of the 1 s duration, so every sample is taken while the
    // shake still runs.
    for (int i = 0; i < 59; ++i) {
        Step(1.0f / 60.0f);
        offsets.push_back(t.LocalPosition());
    }
    glm::vec3 normal(0);
    // Looks for the first offset that is not parallel to the very first one; their cross product
    // is the normal of the plane in which the shake swings.
    for (size_t i = 1; i < offsets.size() && glm::length(normal) < 1e-3f; ++i)
        normal = glm::cross(offsets[0], offsets[i]);
    // Were all offsets parallel or zero, normalizing the result would divide by nearly zero, so
    // the test stops here instead.
    ASSERT_GT(glm::length(normal), 1e-3f);
    normal = glm::normalize(normal);
    for (const glm::vec3& o : offsets) EXPECT_NEAR(glm::dot(o, normal), 0.0f, 1e-4f);
}

// ---- timing -------------------------------------------------------------------------------------

TEST_F(TweenTest, DelayHoldsTheStartAndHandsItsLeftoverToTheTween) {
    Transform& t = Make();
    Tween tween = tweens.MoveTo(t, {10, 0, 0}, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    Step(0.4f);
    EXPECT_EQ(t.Position().x, 0.0f);
    // Elapsed leaves the delay out: it stays at 0 until the delay has run off.
    EXPECT_EQ(tween.Elapsed(), 0.0f);
    Step(0.2f);  // 0.1 s past the delay
    EXPECT_NEAR(t.Position().x, 1.0f, 1e-5f);
}

TEST_F(TweenTest, LoopsRestartFromTheStartAndCarryTheLeftover) {
    Transform& t = Make();
    // Three runs of 1 s each. After 1.5 s one loop is complete and the second is half done, so x
    // is 5; 1 s later the same holds one loop on; at 3.1 s the last run has ended and x rests on
    // 10 instead of jumping back to the start.
    Tween tween = tweens.MoveTo(t, {10, 0, 0}, 1).SetEase(Ease::Linear).SetLoops(3);
    Step(1.5f);
    EXPECT_NEAR(t.Position().x, 5.0f, 1e-4f);
    EXPECT_EQ(tween.CompletedLoops(), 1);
    Step(1.0f);
    EXPECT_NEAR(t.Position().x, 5.0f, 1e-4f);
    EXPECT_EQ(tween.CompletedLoops(), 2);
    Step(0.6f);
    EXPECT_EQ(t.Position().x, 10.0f);
    EXPECT_FALSE(tween.IsActive());

    Transform& forever = Make();
    // A count of -1 repeats without end. The frames of 0.25 s do not divide the 0.3 s loop, so the
    // leftover must be carried at each wrap: 1.0 - 3 * 0.3 = 0.1 s, a third of the way, x = 3.33.
    // Dropping it would leave x behind.
    Tween endless = tweens.MoveTo(forever, {10, 0, 0}, 0.3f).SetEase(Ease::Linear).SetLoops(-1);
    Step(0.25f, 4);  // 1.0 s: three loops and 0.1 s into the fourth
    EXPECT_NEAR(forever.Position().x, 10.0f / 3.0f, 1e-3f);
    EXPECT_EQ(endless.CompletedLoops(), 3);
    EXPECT_TRUE(endless.IsPlaying());
}

TEST_F(TweenTest, UnscaledTweensRunOnRealTime) {
    Transform& game = Make();
    Transform& menu = Make();
    tweens.MoveTo(game, {10, 0, 0}, 1).SetEase(Ease::Linear);
    tweens.MoveTo(menu, {10, 0, 0}, 1)
        .SetEase(Ease::Linear)
        .SetUpdate(engine::UpdateType::Unscaled);
    // The first argument is scaled time, the second real time: only the menu's tween gets its half
    // second.
    tweens.Update(0.0f, 0.5f);  // the game is paused
    EXPECT_EQ(game.Position().x, 0.0f);
    EXPECT_NEAR(menu.Position().x, 5.0f, 1e-5f);
}

TEST_F(TweenTest, UpdateRunsScaledThenRealTimeEachInCreationOrder) {
    engine::Object owner;
    auto logger = [&](const char* tag) {
        return [this, tag](float) {
            // Writes a tag only when it differs from the last one, so the log shows the order of
            // the tweens and not how often a setter is called in a frame.
            if (log.empty() || log.back() != tag) log.push_back(tag);
        };
    };
    auto zero = [] { return 0.0f; };
    tweens.FloatTo(owner, zero, logger("a"), 1, 1);
    tweens.FloatTo(owner, zero, logger("b"), 1, 1).SetUpdate(engine::UpdateType::Unscaled);
    tweens.FloatTo(owner, zero, logger("c"), 1, 1);
    engine::Tween d = tweens.FloatTo(owner, zero, logger("d"), 1, 1);
    Step(0.1f);
    // The scaled group runs first, so b comes last although it is older than c and d.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "d", "b"}));
    // Turning one to real time after it has run moves it into that group, keeping its age.
    log.clear();
    d.SetUpdate(engine::UpdateType::Unscaled);
    Step(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "b", "d"}));
}

// ---- controls -----------------------------------------------------------------------------------

TEST_F(TweenTest, CompleteAndKillEndTweensDifferently) {
    struct Case {
        const char* name;
        std::function<void(Tween&)> act;
        float x;
        bool called;
    };
    // Completing jumps to x = 10 and calls back; a plain kill leaves the object at 5, where half
    // the time had brought it, and calls nothing.
    const Case cases[] = {
        {"Complete", [](Tween& t) { t.Complete(); }, 10, true},
        {"Kill", [](Tween& t) { t.Kill(); }, 5, false},
        {"Kill(complete)", [](Tween& t) { t.Kill(true); }, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& t = Make();
        int calls = 0;
        Tween tween =
            tweens.MoveTo(t, {10, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++calls; });
        Step(0.5f);
        c.act(tween);
        EXPECT_NEAR(t.Position().x, c.x, 1e-5f);
        EXPECT_EQ(calls, c.called ? 1 : 0);
        EXPECT_FALSE(tween.IsActive());
        Step(0.5f);  // nothing left to move it
        EXPECT_NEAR(t.Position().x, c.x, 1e-5f);
        EXPECT_EQ(calls, c.called ? 1 : 0);
    }
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, WithoutAutoKillAFinishedTweenStaysUntilRewoundOrKilled) {
    Transform& t = Make();
    int calls = 0;
    Tween tween = tweens.MoveTo(t, {10, 0, 0}, 1).SetAutoKill(false).OnComplete([&] { ++calls; });
    Step(1.0f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_FALSE(tween.IsPlaying());
    tween.Complete();  // already complete: no second callback
    tween.Play();      // nothing to resume
    Step(0.5f);
    EXPECT_EQ(calls, 1);
    // Reaching the end is not a pause: a tween that had been playing plays again after a rewind,
    // and its next finish calls back a second time.
    tween.Rewind();
    EXPECT_EQ(t.Position().x, 0.0f);
    EXPECT_TRUE(tween.IsPlaying());
    Step(1.0f);
    EXPECT_EQ(calls, 2);
    tween.Kill();
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, RewindGoesBackToTheStartWithOrWithoutTheDelay) {
    struct Case {
        // With the delay, 0.2 s after the rewind is still inside the 0.5 s wait and x stays 0.
        // Without it, the tween moves at once and reaches 2.
        bool includeDelay;
        float xAfter;  // 0.2 s after the rewind
    };
    for (const Case c : {Case{true, 0.0f}, Case{false, 2.0f}}) {
        SCOPED_TRACE(c.includeDelay);
        Transform& t = Make();
        Tween tween = tweens.MoveTo(t, {10, 0, 0}, 1).SetEase(Ease::Linear).SetDelay(0.5f);
        Step(1.0f);
        EXPECT_NEAR(t.Position().x, 5.0f, 1e-5f);
        tween.Rewind(c.includeDelay);
        EXPECT_EQ(t.Position().x, 0.0f);
        EXPECT_EQ(tween.Elapsed(), 0.0f);
        Step(0.2f);
        EXPECT_NEAR(t.Position().x, c.xAfter, 1e-5f);
    }
}

TEST_F(TweenTest, PauseHoldsAndRewindKeepsAPausedTweenWaitingAtTheStart) {
    Transform& t = Make();
    Tween tween = tweens.MoveTo(t, {10, 0, 0}, 1).SetEase(Ease::Linear);
    Step(0.5f);
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    Step(0.5f);
    EXPECT_NEAR(t.Position().x, 5.0f, 1e-5f);
    // A rewind moves the object to its start but does not lift the pause; only Play lets time
    // count again.
    tween.Rewind();
    Step(0.5f);
    EXPECT_EQ(t.Position().x, 0.0f);
    tween.Play();
    Step(0.5f);
    EXPECT_NEAR(t.Position().x, 5.0f, 1e-5f);
}

TEST_F(TweenTest, RewindingATargetThenPunchingAgainNeverDriftsNorLeaks) {
    // The button pattern: on every tap, rewind whatever runs on the button, then punch it.
    Transform& button = Make();
    button.SetLocalScale(glm::vec3(1.2f));
    for (int tap = 0; tap < 20; ++tap) {
        // Has to come before the new punch, which would otherwise take a scale caught in mid-swing
        // as the one to return to, and the button would drift with every tap.
        tweens.RewindTarget(button);
        EXPECT_EQ(button.LocalScale(), glm::vec3(1.2f));
        tweens.PunchScale(button, glm::vec3(0.3f), 0.3f, 6, 1);
        // One to three frames, at most 0.111 s, so each tap interrupts a punch of 0.3 s before it
        // can finish.
        Step(0.037f, 1 + tap % 3);
    }
    Step(0.05f, 10);
    EXPECT_EQ(button.LocalScale(), glm::vec3(1.2f));
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, TargetOperationsActOnlyOnThatTargetsTweens) {
    Transform& a = Make();
    Transform& b = Make();
    auto make = [&] {
        log.clear();
        // Clears what the previous round left, b's tween included, without completing it, so no
        // old callback reaches the log and nothing else moves the objects put back below.
        tweens.KillAll();
        a.SetPosition({0, 0, 0});
        a.SetLocalScale({1, 1, 1});
        b.SetPosition({0, 0, 0});
        tweens.MoveTo(a, {10, 0, 0}, 1).SetEase(Ease::Linear).OnComplete(Note("a move"));
        tweens.ScaleTo(a, 3.0f, 1).SetEase(Ease::Linear).OnComplete(Note("a scale"));
        tweens.MoveTo(b, {10, 0, 0}, 1).SetEase(Ease::Linear).OnComplete(Note("b move"));
        Step(0.5f);
    };

    make();
    EXPECT_EQ(tweens.KillTarget(a), 2);
    EXPECT_EQ(tweens.ActiveCount(), 1u);
    EXPECT_NEAR(a.Position().x, 5.0f, 1e-5f);
    EXPECT_TRUE(log.empty());

    make();
    EXPECT_EQ(tweens.KillTarget(a, true), 2);
    EXPECT_EQ(a.Position().x, 10.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"a move", "a scale"}));  // creation order

    make();
    EXPECT_EQ(tweens.CompleteTarget(a), 2);
    EXPECT_EQ(a.LocalScale(), glm::vec3(3));
    EXPECT_EQ(tweens.ActiveCount(), 1u);

    make();
    EXPECT_EQ(tweens.RewindTarget(a), 2);
    EXPECT_EQ(a.Position().x, 0.0f);
    EXPECT_EQ(a.LocalScale(), glm::vec3(1));
    EXPECT_NEAR(b.Position().x, 5.0f, 1e-5f);
    Step(0.5f);
    EXPECT_NEAR(a.Position().x, 5.0f, 1e-5f);  // rewound tweens play on from the start
    EXPECT_EQ(b.Position().x, 10.0f);
}

// ---- safety -------------------------------------------------------------------------------------

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedDiesQuietly) {
    struct Case {
        const char* name;
        std::function<void(Tweens&, Tween&)> after;  // what happens once the target is gone
    };
    const Case cases[] = {
        {"update", [](Tweens& tw, Tween&) { tw.Update(0.1f, 0.1f); }},
        {"complete", [](Tweens&, Tween& t) { t.Complete(); }},
        {"complete all", [](Tweens& tw, Tween&) { tw.CompleteAll(); }},
        {"rewind", [](Tweens&, Tween& t) { t.Rewind(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& t = Make();
        int calls = 0;
        Tween tween = tweens.MoveTo(t, {10, 0, 0}, 1).OnComplete([&] { ++calls; });
        Step(0.2f);
        // `t` dangles from here on; the rest of the case may only go through the handle and
        // `tweens`.
        DestroyNow(t);
        c.after(tweens, tween);
        // Long enough to finish the 1 s tween had it survived, so the callback count would give it
        // away.
        Step(1.0f);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(calls, 0);
    }
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, AGenericTweenNeverCallsItsSetterOnceItsObjectIsGone) {
    auto owner = std::make_unique<engine::Object>();
    int sets = 0;
    Tween tween = tweens.FloatTo(
        *owner, [] { return 0.0f; }, [&](float) { ++sets; }, 1, 1);
    Step(0.1f);
    EXPECT_EQ(sets, 1);
    owner.reset();
    Step(0.1f);
    EXPECT_EQ(sets, 1);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweensDuringUpdate) {
    Transform& a = Make();
    Transform& b = Make();
    Transform& c = Make();
    // The killer is older, so it runs first in the frame in which it kills `later`.
    Tween killer = tweens.MoveTo(a, {1, 0, 0}, 0.1f);
    Tween later = tweens.MoveTo(b, {10, 0, 0}, 1).SetEase(Ease::Linear);
    Tween made;
    killer.OnComplete([&] {
        later.Kill();
        made = tweens.MoveTo(c, {10, 0, 0}, 1).SetEase(Ease::Linear);
    });
    Step(0.05f);
    // By now b has moved to 0.5. One more update would take it to 1, so an unchanged value shows
    // that the kill took effect within the frame.
    const float bBefore = b.Position().x;
    Step(0.05f);  // killer finishes: `later` must not move again, `made` waits a frame
    EXPECT_EQ(b.Position().x, bBefore);
    EXPECT_FALSE(later.IsActive());
    EXPECT_TRUE(made.IsActive());
    EXPECT_EQ(c.Position().x, 0.0f);
    Step(0.1f);
    EXPECT_NEAR(c.Position().x, 1.0f, 1e-5f);
}

TEST_F(TweenTest, AnOnCompleteMayActOnItsOwnTween) {
    struct Case {
        const char* name;
        std::function<void(Tween&)> act;
        bool staysActive;
    };
    const Case cases[] = {
        {"kill", [](Tween& t) { t.Kill(); }, false},
        {"kill completing", [](Tween& t) { t.Kill(true); }, false},
        {"complete", [](Tween& t) { t.Complete(); }, false},
        {"rewind", [](Tween& t) { t.Rewind(); }, true},
        {"replace the callback and rewind",
         [](Tween& t) {
             // This replaces the callback while it is running, yet the running one still has to go
             // on to the rewind.
             t.OnComplete([] {});
             t.Rewind();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& t = Make();
        int calls = 0;
        Tween tween = tweens.MoveTo(t, {10, 0, 0}, 0.1f);
        // Acts on the tween in the middle of finishing. Killing or completing must not call back
        // again, or the call would recurse; a rewind must outlast the automatic removal of
        // finished tweens.
        tween.OnComplete([&, act = c.act]() mutable {
            ++calls;
            act(tween);
        });
        Step(0.1f);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(tween.IsActive(), c.staysActive);
        // Ends the cases that rewound themselves before the locals their callback refers to go out
        // of scope.
        tween.Kill();
    }
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, AStaleHandleNeverReachesTheTweenThatReusedItsSlot) {
    Transform& t = Make();
    Tween old = tweens.MoveTo(t, {10, 0, 0}, 1);
    old.Kill();
    Tween fresh = tweens.MoveTo(t, {5, 0, 0}, 1);
    old.Kill();
    old.Complete();
    old.Pause();
    EXPECT_FALSE(old.IsActive());
    // Any of the three stale calls, had it reached the new tween, would have ended or paused it
    // and made this false.
    EXPECT_TRUE(fresh.IsPlaying());
}

TEST(TweenHandleTest, HandlesOutliveTheirTweensSafely) {
    // Declared outside the block so that it outlives the scene and its tweens; the fixture is not
    // used because its scene lives as long as the test does.
    Tween handle;
    {
        engine::Scene scene;
        engine::SceneObject& o = scene.CreateObject("t");
        handle = scene.GetTweens().MoveTo(o.GetTransform(), {1, 0, 0}, 1);
        EXPECT_TRUE(handle.IsActive());
    }
    EXPECT_FALSE(handle.IsActive());
    handle.Kill(true);
    handle.Rewind();
    // A handle without a tween answers with zero or false and ignores commands.
    EXPECT_EQ(handle.Duration(), 0.0f);
    EXPECT_FALSE(Tween().IsActive());
}

}  // namespace
