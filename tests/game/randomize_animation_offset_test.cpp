#include <gtest/gtest.h>

#include "game/units/randomize_animation_offset.hpp"
#include "platform/animation/animator.hpp"
#include "platform/animation/animator_controller.hpp"
#include "platform/core/random.hpp"
#include "platform/core/scene.hpp"

namespace {

using engine::warrior_anim::kIdleState;
using engine::warrior_anim::kRun;
using engine::warrior_anim::kRunState;

std::shared_ptr<const engine::AnimatorController> ControllerWithHookOnIdleAndRun() {
    auto c = std::make_shared<engine::AnimatorController>(engine::AnimatorController::Warrior());
    c->AddHook(c->StateIndex(kIdleState), std::make_unique<game::RandomizeAnimationOffset>());
    c->AddHook(c->StateIndex(kRunState), std::make_unique<game::RandomizeAnimationOffset>());
    return c;
}

TEST(RandomizeAnimationOffset, FirstEntryStartsAtARandomPointAndLaterEntriesAreLeftAlone) {
    engine::Random::Effects().Seed(7);
    engine::Scene scene;
    auto& unit = scene.CreateObject("unit");
    auto& animator = unit.AddComponent<engine::Animator>(ControllerWithHookOnIdleAndRun());
    scene.Start();  // the first state (Idle) is entered here

    engine::Random expected(7);
    const float t = expected.Range(0.0f, 1.0f);
    EXPECT_EQ(animator.CurrentStateInfo().fullPathHash, kIdleState);
    EXPECT_NEAR(animator.CurrentStateInfo().normalizedTime, t, 1e-6);

    // Another state carrying a hook of its own: that instance randomises once too...
    animator.SetBool(kRun, true);
    scene.Step(0.01f);
    ASSERT_EQ(animator.CurrentStateInfo().fullPathHash, kRunState);
    // ...and a restart of Idle at 0 afterwards is not touched by Idle's spent hook.
    animator.Play(kIdleState, 0, 0.0f);
    EXPECT_NEAR(animator.CurrentStateInfo().normalizedTime, 0.0f, 1e-6);
}

}  // namespace
