/*
 * Checks one enemy unit at a time in a full game scene: how forced animations, the switch to the
 * fighting layer, growth and moves show up in its transform, animator, collider and body. Each
 * test builds its own scene, makes the unit, starts an action and reads the state at once; where
 * the action takes time, it then runs frames and reads the state again around the expected end.
 * The last test follows the unit's tweens through its destruction.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include <glm/geometric.hpp>

#include "common/game_fixture.hpp"
#include "platform/tween/tweens.hpp"

namespace {

game::Unit& NewEnemyUnit(test::GameScene& game, int tier = 0) {
    return *game.Manager()._unitCollection.CreateUnit(tier, *game.EnemyPile().UnitsRoot(),
                                                      std::nullopt, std::nullopt, game.Manager());
}

TEST(Unit, ForcedAnimationsFaceTheParentsWayAndSwitchTheirBool) {
    test::GameScene game;  // the enemy pile is turned half round
    struct Case {
        void (game::Unit::*force)(bool);
        int parameter;
        bool (game::Unit::*flag)() const;
    };
    const Case kCases[] = {
        {&game::Unit::ForceRunAnimation, game::Unit::Run, &game::Unit::IsForcedRun},
        {&game::Unit::ForceWalkAnimation, game::Unit::Walk, &game::Unit::IsForcedWalk},
    };
    for (const auto& c : kCases) {
        game::Unit& unit = NewEnemyUnit(game);
        // A yaw of 37 degrees differs from the root's own heading, so the facing check below
        // passes only if forcing the animation turned the unit.
        unit.GetTransform().SetEulerAngles({0, 37, 0});
        (unit.*c.force)(true);
        const glm::vec3 parentForward = game.EnemyPile().UnitsRoot()->Forward();
        EXPECT_NEAR(glm::dot(unit.GetTransform().Forward(), parentForward), 1.0f, 1e-5f);
        EXPECT_TRUE(unit._animator->GetBool(c.parameter));
        EXPECT_TRUE((unit.*c.flag)());
        (unit.*c.force)(false);
        EXPECT_FALSE(unit._animator->GetBool(c.parameter));
        EXPECT_FALSE((unit.*c.flag)());
    }
}

TEST(Unit, FlushMovesItToTheFightingLayer) {
    test::GameScene game;
    game::Unit& unit = NewEnemyUnit(game);
    EXPECT_EQ(unit.Owner().LayerName(), "Pile");
    unit.Flush();
    EXPECT_EQ(unit.Owner().LayerName(), "Playable");
}

void StepSeconds(test::GameScene& game, float seconds) {
    // The added half rounds to the nearest frame: 0.15 s gives about 9.5, cut to 9. Without it a
    // product just under 9 would run only 8 frames.
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    game.Step(frames, 1.0f / 60.0f);
}

TEST(Unit, GrowsInFromNothingOverFourTenths) {
    test::GameScene game;
    game::Unit& unit = NewEnemyUnit(game);
    EXPECT_EQ(unit.GetTransform().LocalScale(), glm::vec3(0));
    StepSeconds(game, 0.2f);
    const float half = unit.GetTransform().LocalScale().x;
    EXPECT_GT(half, 0.0f);
    EXPECT_LT(half, test::kTemplateScale);
    // 12 frames and then 15 make 0.45 s, past the 0.4 s of growth, so the final scale can be
    // compared exactly.
    StepSeconds(game, 0.25f);
    EXPECT_EQ(unit.GetTransform().LocalScale(), glm::vec3(test::kTemplateScale));
}

TEST(Unit, GlideIsAKinematicTriggerUntilItEnds) {
    test::GameScene game;
    game::Unit& unit = NewEnemyUnit(game);
    const glm::vec3 to{0.5f, 0, -0.25f};
    unit.Move(to);
    EXPECT_TRUE(unit._Collider()->IsTrigger());
    EXPECT_TRUE(unit._rigidbody->IsKinematic());
    // Read after 6 frames and again after 15 in all, so the end of the glide must fall between 0.1
    // s and 0.25 s.
    StepSeconds(game, 0.1f);
    EXPECT_TRUE(unit._Collider()->IsTrigger());
    StepSeconds(game, 0.15f);
    EXPECT_FALSE(unit._Collider()->IsTrigger());
    EXPECT_FALSE(unit._rigidbody->IsKinematic());
    EXPECT_NEAR(glm::distance(unit.GetTransform().LocalPosition(), to), 0.0f, 1e-4f);
}

TEST(Unit, RunToASlotTurnsTowardItAndForcesTheRunWhateverTheFlag) {
    for (bool animated : {true, false}) {
        SCOPED_TRACE(animated);
        test::GameScene game;
        game::Unit& unit = NewEnemyUnit(game);
        const glm::vec3 to{1.0f, 0, 0.5f};  // local to the enemy units root
        const glm::vec3 world = game.EnemyPile().UnitsRoot()->TransformPoint(to);
        unit.Move(to, animated);
        EXPECT_TRUE(unit.IsForcedRun());
        EXPECT_TRUE(unit._animator->GetBool(game::Unit::Run));
        EXPECT_TRUE(unit._Collider()->IsTrigger());

        StepSeconds(game, 0.25f);  // turned
        // Taken from where the unit stands now and in world space, as Forward is. Height is
        // dropped so that only the turn about the vertical is compared.
        glm::vec3 toTarget = world - unit.GetTransform().Position();
        toTarget.y = 0;
        EXPECT_NEAR(glm::dot(unit.GetTransform().Forward(), glm::normalize(toTarget)), 1.0f, 1e-3f);
        EXPECT_TRUE(unit.IsForcedRun());

        StepSeconds(game, 0.3f);  // arrived
        EXPECT_NEAR(glm::distance(unit.GetTransform().LocalPosition(), to), 0.0f, 1e-4f);
        EXPECT_FALSE(unit.IsForcedRun());
        EXPECT_FALSE(unit._animator->GetBool(game::Unit::Run));
        EXPECT_FALSE(unit._Collider()->IsTrigger());
        EXPECT_FALSE(unit._rigidbody->IsKinematic());
    }
}

// Runs a check when its object's destruction hooks run (after those of earlier components).
class DestroyWatch : public engine::ComponentOf<DestroyWatch> {
public:
    explicit DestroyWatch(std::function<void()> check) : check_(std::move(check)) {}
    void OnDestroyed() override { check_(); }

private:
    std::function<void()> check_;
};

TEST(Unit, DestroyedMidMoveTakesItsTweensWithIt) {
    test::GameScene game;
    game.Step();
    engine::Tweens& tweens = game.scene.GetTweens();
    game::Unit& unit = NewEnemyUnit(game);
    // Already counts the new unit's scale-in. If this is 1, the move adds a turn and a run to make
    // 3, and the destruction must leave 0, which is before - 1.
    const size_t before = tweens.ActiveCount();
    unit.Move({1, 0, 1}, true);
    EXPECT_EQ(tweens.ActiveCount(), before + 2);
    StepSeconds(game, 0.1f);
    // Set by the hook, because expectations inside a hook that never ran would go unnoticed. The
    // lambda holds this flag and the unit by reference, so both must still exist when the step
    // below destroys the object.
    bool checked = false;
    unit.Owner().AddComponent<DestroyWatch>([&] {
        checked = true;
        // Killed, not completed: a completed move would have ended the run at the slot.
        EXPECT_TRUE(unit.IsForcedRun());
        EXPECT_LT(unit.GetTransform().LocalPosition().x, 0.9f);
    });
    game.scene.Destroy(unit.Owner());
    game.Step();
    EXPECT_TRUE(checked);
    // Scale-in, turn and run all gone without running their completions.
    EXPECT_EQ(tweens.ActiveCount(), before - 1);
}

}  // namespace
