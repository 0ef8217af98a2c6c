/*
 * Puts warriors at exact distances in an empty spot of a running game and checks how they choose a
 * target, turn, walk, strike, die and take weapon hits. Fight does the choosing and starts a
 * strike as a pending tween; the damage lands when the tweens have advanced by ANIM_DELAY. Most
 * checks therefore go through Arena, which moves the tweens without stepping the scene, so units
 * that died stay in place until a test calls Step. Damage and deaths are read from hit points, the
 * manager's events and the names Arena records.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "app/assembly/warrior_templates.hpp"
#include "common/game_fixture.hpp"
#include "game/units/weapon_collider.hpp"
#include "platform/animation/animator.hpp"
#include "platform/animation/animator_controller.hpp"
#include "platform/particles/particle_effect.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/circle_collider.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/tween/tweens.hpp"

namespace {

using game::TeamId;
using game::Unit;

// Far from the crowds of the fixture; binary fractions around it keep distances exact.
constexpr glm::vec3 kArena{32, 0, 0};

// A tier as the scene gives it, with the arena's own numbers.
struct Stats : app::UnitSettingsData {
    Stats() {
        hitPoints = 10;
        attackDamage = 1;
        critChance = -1;  // no critical hits unless a test asks for them
        critDamageMult = 2;
        attackRadius = 0.5f;
        // Together with a 0.02 step this makes the expected walking speed 50 x 0.02 = 1.
        moveSpeed = 50;
    }
    bool boss = false;
    glm::vec2 footprint{0.1f, 0.1f};  // box collider, width and depth
};

// Warriors standing free of any pile or list, in the fixture's started game (so StartFight has
// a manager to reach). Time advances through the tweens alone unless a test steps the scene.
class Arena {
public:
    // The initialiser already uses game, which works because game is declared before arena_ and so
    // is built first.
    Arena() : arena_(&game.scene.CreateObject("Arena")) {
        arena_->GetTransform().SetPosition(kArena);
        game.Step();  // a frame's time for the cooldowns
        // Counts the fights reported, so a test can tell whether a call to Fight took part in one
        // or was ignored.
        game.Manager().OnFightStart.Add([this] { ++fightStarts; });
    }

    // Builds a warrior by hand rather than from the catalogue, so it has the references set here
    // and no prewarmed effects are arranged. Names count up from Fighter0 in the order of the
    // calls, and the death checks rely on that order.
    Unit& Add(TeamId team, glm::vec3 offset, const Stats& s = {}) {
        engine::SceneObject& object =
            game.scene.CreateObject("Fighter" + std::to_string(count_++), arena_);
        auto& body = object.AddComponent<engine::RigidBody>();
        auto& collider = object.AddComponent<engine::BoxCollider>(s.footprint);
        auto& animator = object.AddComponent<engine::Animator>(controller_);
        auto& unit = object.AddComponent<Unit>();
        unit._rigidbody = body;
        unit._collider = collider;
        unit._animator = animator;
        unit._isBoss = s.boss;
        unit.Init(app::MakeUnitSettings(s, nullptr), std::nullopt, std::nullopt);
        unit.SetTeam(team);
        object.GetTransform().SetPosition(kArena + offset);
        // Init leaves a tween running on the transform. Completing it here keeps it from changing
        // the unit later, when a test advances the tweens for a strike.
        game.scene.GetTweens().KillTarget(object.GetTransform(), true);  // full size at once
        // Keeps names rather than pointers, so the list can still be read after the units are
        // removed.
        unit.OnDeath.Add([this](Unit* u) { deaths.push_back(u->Owner().Name()); });
        return unit;
    }

    // Runs no physics and removes no objects. The scene's DeltaTime also stays that of the last
    // Step, so the cooldown shrinks by a known amount at each Fight.
    void Advance(float seconds) { game.scene.GetTweens().Update(seconds, seconds); }
    // Fights until a strike is pending (the cooldown runs down one frame's time per call).
    void StrikeOnce(Unit& attacker, const std::vector<engine::Ref<Unit>>& targets) {
        // The bound keeps a unit that can never strike, for example with its target out of reach,
        // from looping forever. The assertion after it then fails, but it leaves only this helper,
        // and the calling test goes on.
        for (int i = 0; i < 100 && !attacker.PendingStrike().IsActive(); ++i)
            attacker.Fight(targets);
        ASSERT_TRUE(attacker.PendingStrike().IsActive());
        Advance(Unit::ANIM_DELAY);
    }

    // Public, as tests step the scene and reach the manager through it.
    test::GameScene game;
    int fightStarts = 0;
    std::vector<std::string> deaths;  // names, in order of death

private:
    engine::SceneObject* arena_;
    int count_ = 0;
    std::shared_ptr<const engine::AnimatorController> controller_ =
        std::make_shared<const engine::AnimatorController>(engine::AnimatorController::Warrior());
};

// Keeps the order of the arguments, which matters because a tie in distance goes to the earlier
// target.
std::vector<engine::Ref<Unit>> List(std::initializer_list<Unit*> units) {
    std::vector<engine::Ref<Unit>> list;
    for (Unit* u : units) list.emplace_back(u);
    return list;
}

TEST(UnitTarget, NearestInTheGroundPlaneWithTiesToTheEarlier) {
    struct Case {
        const char* name;
        std::vector<glm::vec3> candidates;
        // Index of the one candidate that should lose a point.
        size_t struck;
    };
    // In the height case the first candidate is more than 3 away in space but only 0.125 on the
    // ground, so it beats the one at 0.25. The two tie cases swap left and right to show that
    // position in the list decides, not direction.
    const Case kCases[] = {
        {"nearest", {{0.375f, 0, 0}, {0, 0, 0.25f}, {-0.4375f, 0, 0}}, 1},
        {"tie keeps the first", {{0.25f, 0, 0}, {0, 0, -0.25f}, {-0.25f, 0, 0}}, 0},
        {"tie keeps the first, reversed", {{-0.25f, 0, 0}, {0, 0, -0.25f}, {0.25f, 0, 0}}, 0},
        {"height is ignored", {{0, 3, 0.125f}, {0.25f, 0, 0}}, 0},
        {"straight below is at distance 0", {{0.125f, 0, 0}, {0, -2, 0}}, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new arena for each case, so no cooldown or lost hit points carry over.
        Arena arena;
        Unit& attacker = arena.Add(TeamId::Player, {0, 0, 0});
        std::vector<engine::Ref<Unit>> targets;
        for (glm::vec3 at : c.candidates) targets.emplace_back(arena.Add(TeamId::Enemy, at));
        arena.StrikeOnce(attacker, targets);
        // One strike of 1 takes the chosen unit from 10 to 9; the rest must be untouched.
        for (size_t i = 0; i < targets.size(); ++i)
            EXPECT_EQ(targets[i]->_currentHitPoints, i == c.struck ? 9.0f : 10.0f) << i;
    }
}

TEST(UnitTarget, TurnsToFaceTheTargetLevelUnlessABoss) {
    for (bool boss : {false, true}) {
        SCOPED_TRACE(boss);
        Arena arena;
        Stats stats;
        stats.boss = boss;
        Unit& attacker = arena.Add(TeamId::Enemy, {0, 0, 0}, stats);
        // Read before Fight, as a boss is expected to keep exactly this direction.
        const glm::vec3 before = attacker.GetTransform().Forward();
        // On the ground it is about 2.83 away, well past the radius of 0.5, so only the turning is
        // tested. It stands higher to show that the attacker does not tilt upward.
        Unit& target = arena.Add(TeamId::Player, {2, 1, 2});  // out of reach, above
        attacker.Fight(List({&target}));
        const glm::vec3 forward = attacker.GetTransform().Forward();
        if (boss) {
            EXPECT_NEAR(glm::dot(forward, before), 1.0f, 1e-6f);
        } else {
            EXPECT_NEAR(glm::dot(forward, glm::normalize(glm::vec3(1, 0, 1))), 1.0f, 1e-5f);
        }
        EXPECT_EQ(arena.fightStarts, 1);  // out of reach still counts as a fight
    }
}

TEST(UnitReach, RadiusOrTheBossDepthRule) {
    struct Case {
        const char* name;
        bool targetBoss;
        float targetDepth;
        float attackerDepth;
        float distance;  // along z
        bool inReach;
    };
    // Against a boss the limit is half the target's depth plus the whole depth of the attacker: 4
    // / 2 + 1 = 3. The last case has the same sizes without the boss flag, so the radius of 0.5
    // applies and 3 is too far. The excess of 0.0078125 is 1/128, which a float holds exactly, so
    // the limits are tested without rounding.
    const Case kCases[] = {
        {"at the radius", false, 0.1f, 0.1f, 0.5f, true},
        {"past the radius", false, 0.1f, 0.1f, 0.5078125f, false},
        {"boss: half its depth plus the attacker's", true, 4, 1, 3, true},
        {"boss: just past it", true, 4, 1, 3.0078125f, false},
        {"deep but no boss", false, 4, 1, 3, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Arena arena;
        Stats attackerStats;
        attackerStats.footprint = {0.1f, c.attackerDepth};
        Stats targetStats;
        targetStats.boss = c.targetBoss;
        targetStats.footprint = {0.1f, c.targetDepth};
        Unit& attacker = arena.Add(TeamId::Player, {0, 0, 0}, attackerStats);
        Unit& target = arena.Add(TeamId::Enemy, {0, 0, c.distance}, targetStats);
        attacker.Fight(List({&target}));
        // A unit in reach starts its strike in the same call, so a pending strike is the sign that
        // the reach test passed.
        EXPECT_EQ(attacker.PendingStrike().IsActive(), c.inReach);
        EXPECT_EQ(attacker.ShouldMove(), !c.inReach);  // a player warrior walks to it
    }
}

TEST(UnitStrike, FirstStrikeAtOnceLandingATenthLaterThenTheCooldown) {
    Arena arena;
    Unit& attacker = arena.Add(TeamId::Player, {0, 0, 0});
    Unit& target = arena.Add(TeamId::Enemy, {0, 0, 0.25f});
    const auto targets = List({&target});

    // A single call is enough, since a new unit has no cooldown to wait for.
    attacker.Fight(targets);
    EXPECT_TRUE(attacker.PendingStrike().IsActive());
    EXPECT_TRUE(attacker._animator->IsTriggerSet(engine::warrior_anim::kAttack));
    EXPECT_FLOAT_EQ(attacker.AttackDelay(), Unit::ANIM_DELAY);
    // The two advances bracket the delay: nothing has landed at 0.09, and at 0.11 the damage is
    // there.
    arena.Advance(0.09f);
    EXPECT_EQ(target._currentHitPoints, 10.0f);
    arena.Advance(0.02f);
    EXPECT_EQ(target._currentHitPoints, 9.0f);
    EXPECT_FALSE(attacker.PendingStrike().IsActive());

    // The cooldown runs down by the frame's time only while the target is in reach.
    const float dt = arena.game.scene.GetTime().DeltaTime();
    attacker.Fight(targets);
    EXPECT_FALSE(attacker.PendingStrike().IsActive());
    EXPECT_FLOAT_EQ(attacker.AttackDelay(), Unit::ANIM_DELAY - dt);
    // Moved to a distance of 2, out of reach, so the next Fight must leave the cooldown where it
    // was.
    target.GetTransform().SetPosition(kArena + glm::vec3(0, 0, 2));
    attacker.Fight(targets);
    EXPECT_FLOAT_EQ(attacker.AttackDelay(), Unit::ANIM_DELAY - dt);
}

TEST(UnitStrike, KeepsItsTargetAndLandsNowhereOnceTheTargetIsGone) {
    Arena arena;
    Unit& attacker = arena.Add(TeamId::Player, {0, 0, 0});
    Unit& target = arena.Add(TeamId::Enemy, {0, 0, 0.25f});
    Unit& other = arena.Add(TeamId::Enemy, {0, 0, 0.375f});
    // The nearer target at 0.25 is chosen here, and the strike must stay bound to it.
    attacker.Fight(List({&target, &other}));
    target.GetDamageFromWeapon(100);  // killed by somebody else
    // Removes the dead target, so the strike comes due with its target no longer in the scene.
    arena.game.Step();
    // By now a strike that had switched to the second enemy would have landed on it.
    arena.Advance(Unit::ANIM_DELAY);
    EXPECT_EQ(other._currentHitPoints, 10.0f);
    EXPECT_FALSE(attacker.PendingStrike().IsActive());
    EXPECT_EQ(arena.deaths, std::vector<std::string>{"Fighter1"});
}

TEST(UnitStrike, LandsAfterTheAttackerIsGone) {
    Arena arena;
    Unit& attacker = arena.Add(TeamId::Player, {0, 0, 0});
    Unit& target = arena.Add(TeamId::Enemy, {0, 0, 0.25f});
    attacker.Fight(List({&target}));
    arena.game.scene.Destroy(attacker.Owner());
    // The attacker is really gone after this step, so the strike has to land without it and still
    // deal the full 1.
    arena.game.Step();
    arena.Advance(Unit::ANIM_DELAY);
    EXPECT_EQ(target._currentHitPoints, 9.0f);
}

TEST(UnitStrike, CriticalHitsFollowTheChance) {
    struct Case {
        float critChance;
        float perStrike;
    };
    // With a chance of 100 each strike takes 1 x 3, leaving 1000 - 90 = 910. A chance below zero,
    // even by a thousandth, must never crit and leaves 970.
    const Case kCases[] = {{100, 3}, {-1, 1}, {-0.001f, 1}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.critChance);
        Arena arena;
        Stats stats;
        stats.critChance = c.critChance;
        stats.critDamageMult = 3;
        Unit& attacker = arena.Add(TeamId::Player, {0, 0, 0}, stats);
        Stats sturdy;
        // Enough to outlast thirty critical strikes; a dead target would ignore the later ones and
        // spoil the sum.
        sturdy.hitPoints = 1000;
        Unit& target = arena.Add(TeamId::Enemy, {0, 0, 0.25f}, sturdy);
        for (int i = 0; i < 30; ++i) arena.StrikeOnce(attacker, List({&target}));
        EXPECT_EQ(target._currentHitPoints, 1000 - 30 * c.perStrike);
    }
}

TEST(UnitStrike, TenPercentChanceCritsAboutOneStrikeInTen) {
    Arena arena;  // the fixture's seeded source
    Stats stats;
    stats.critChance = 10;
    stats.critDamageMult = 3;
    Unit& attacker = arena.Add(TeamId::Player, {0, 0, 0}, stats);
    Stats sturdy;
    // Even 2000 critical strikes take only 6000, so the target survives. Whole numbers of this
    // size are exact in a float, so no damage is lost to rounding.
    sturdy.hitPoints = 1e6f;
    Unit& target = arena.Add(TeamId::Enemy, {0, 0, 0.25f}, sturdy);
    constexpr int kStrikes = 2000;
    for (int i = 0; i < kStrikes; ++i) arena.StrikeOnce(attacker, List({&target}));
    // A plain strike takes 1, a critical one 3.
    const float crits = (sturdy.hitPoints - target._currentHitPoints - kStrikes) / 2;
    // 200 expected, standard deviation 13.4: five of them either side.
    EXPECT_NEAR(crits, 200, 67);
}

// What the presentation hears of a strike: sound, damage numbers and the boss's camera shake.
TEST(UnitStrike, ReportsWhetherItWasCriticalWhoStruckAndTheDamageWhere) {
    struct Case {
        const char* name;
        float critChance;
        bool boss;
        bool critical;
        float damage;  // 1 a strike, twice that when critical
    };
    const Case kCases[] = {
        {"a plain strike", -1, false, false, 1},
        {"a critical strike", 100, false, true, 2},
        {"a boss's strike", -1, true, false, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Arena arena;
        std::vector<game::Strike> heard;
        // Added before the strike starts, so the report of its landing is not missed.
        arena.game.Manager().OnStrike.Add([&](const game::Strike& s) { heard.push_back(s); });
        Stats stats;
        stats.critChance = c.critChance;
        stats.boss = c.boss;
        Unit& attacker = arena.Add(TeamId::Enemy, {0, 0, 0}, stats);
        Unit& target = arena.Add(TeamId::Player, {0, 0, 0.25f});
        arena.StrikeOnce(attacker, List({&target}));
        // One strike makes one report, and the entry read below is known to exist.
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].critical, c.critical);
        EXPECT_EQ(heard[0].byBoss, c.boss);
        EXPECT_EQ(heard[0].damage, c.damage);
        EXPECT_EQ(heard[0].position, target.GetTransform().Position());
    }
}

// A unit's pending strike lands the moment the unit dies instead of waiting for its delay. Killing
// the first therefore sets off the second, and no time is advanced anywhere in this test.
TEST(UnitDeath, PendingStrikesOfTheDyingLandInAChain) {
    Arena arena;
    Stats frailHeavy;  // dies to one strike, strikes for 2
    frailHeavy.hitPoints = 1;
    frailHeavy.attackDamage = 2;
    Unit& a = arena.Add(TeamId::Player, {0, 0, 0});
    Unit& b = arena.Add(TeamId::Enemy, {0, 0, 0.25f}, frailHeavy);
    // Within 0.25 of the second unit, and tough enough to survive, which ends the chain.
    Unit& c = arena.Add(TeamId::Player, {0, 0, 0.5f});
    a.Fight(List({&b}));  // a strikes b
    b.Fight(List({&c}));  // b strikes c
    a.GetDamageFromWeapon(100);
    // a's strike killed b at once, and b's strike landed on c before either is removed.
    EXPECT_EQ(arena.deaths, (std::vector<std::string>{"Fighter0", "Fighter1"}));
    // The second unit's strike of 2 takes it from 10 to 8.
    EXPECT_EQ(c._currentHitPoints, 8.0f);
    // Strikes that landed early must not stay pending, or they would land again when their delay
    // ran out.
    EXPECT_FALSE(a.PendingStrike().IsActive());
    EXPECT_FALSE(b.PendingStrike().IsActive());
}

// Damage that arrived between the death sequence and the end of the frame ran the sequence
// again: a second death report, a second kill reward, the effects played twice.
TEST(UnitDeath, DeadWarriorIgnoresDamageUntilItIsRemoved) {
    enum class Blow { Weapon, Strike };
    struct Case {
        const char* name;
        Blow second;
    };
    const Case kCases[] = {{"two weapon hits in one frame", Blow::Weapon},
                           {"a strike landing on the fallen", Blow::Strike}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Arena arena;
        Unit& victim = arena.Add(TeamId::Enemy, {0, 0, 0});
        Unit& attacker = arena.Add(TeamId::Player, {0, 0, 0.25f});
        // Has to start while the victim is alive, so that the strike comes due after the death.
        if (c.second == Blow::Strike) attacker.Fight(List({&victim}));
        // Exactly its hit points, which leaves 0 and counts as dead.
        victim.GetDamageFromWeapon(10);
        EXPECT_TRUE(victim.IsDead());
        // Neither blow is preceded by a scene step, so the dead unit is still there to receive it.
        if (c.second == Blow::Weapon)
            victim.GetDamageFromWeapon(10);
        else
            arena.Advance(Unit::ANIM_DELAY);
        EXPECT_EQ(arena.deaths.size(), 1u);
        // A second weapon hit that counted would leave -10, and a strike would leave -1.
        EXPECT_EQ(victim._currentHitPoints, 0.0f);
        victim.Fight(List({&attacker}));  // nor does it fight on
        EXPECT_FALSE(victim.PendingStrike().IsActive());
    }
    // A warrior cleared away (no death, no reward) and hit before it goes does not die either.
    {
        Arena arena;
        Unit& cleared = arena.Add(TeamId::Enemy, {0, 0, 0});
        // Destruction waits for the end of the frame, so the reference is still usable on the next
        // line.
        arena.game.scene.Destroy(cleared.Owner());
        cleared.GetDamageFromWeapon(10);
        EXPECT_TRUE(arena.deaths.empty());
    }
    // Two warriors with strikes pending on each other: each dies once.
    Arena arena;
    Stats frail;
    frail.hitPoints = 1;
    Unit& a = arena.Add(TeamId::Player, {0, 0, 0}, frail);
    Unit& b = arena.Add(TeamId::Enemy, {0, 0, 0.25f}, frail);
    a.Fight(List({&b}));
    b.Fight(List({&a}));
    // The first death lands its strike on the second unit, whose own strike then comes back at the
    // first. That one is already dead, so the chain stops with one report each.
    a.GetDamageFromWeapon(1);
    EXPECT_EQ(arena.deaths, (std::vector<std::string>{"Fighter0", "Fighter1"}));
}

TEST(UnitDeath, EffectsPlayAtTheOffsetInWorldAxesThenTheWarriorGoes) {
    test::GameScene game;
    engine::SceneObject& arena = game.scene.CreateObject("Arena");
    arena.GetTransform().SetPosition(kArena);
    // A quarter turn about the vertical, so an offset applied in the unit's own axes would send
    // the 0.25 along x instead of z and miss the expected point.
    arena.GetTransform().SetEulerAngles({0, 90, 0});
    game::Unit& unit = *game.Manager()._unitCollection.CreateUnit(
        0, arena.GetTransform(), std::nullopt, std::nullopt, game.Manager());
    // Changed after the unit and its effect were made, so the offset has to be read at the moment
    // of death.
    unit._fxOffset = {0, 0.5f, 0.25f};
    engine::ParticleEffect* fx = unit.PrewarmedFx().at(0).Get();
    ASSERT_NE(fx, nullptr);
    EXPECT_FALSE(fx->Owner().IsActiveSelf());
    std::vector<Unit*> reported;
    unit.OnDeath.Add([&](Unit* u) { reported.push_back(u); });

    unit.GetDamageFromWeapon(unit._currentHitPoints);
    EXPECT_TRUE(fx->Owner().IsActiveSelf());
    EXPECT_TRUE(fx->IsPlaying());
    EXPECT_NEAR(glm::distance(fx->GetTransform().Position(), kArena + unit._fxOffset), 0, 1e-5f);
    EXPECT_EQ(reported, std::vector<Unit*>{&unit});
    // Refs are taken before the step, since the plain reference and pointer cannot be used to ask
    // whether their objects survived it.
    engine::Ref<Unit> ref(unit);
    engine::Ref<engine::ParticleEffect> fxRef(fx);
    EXPECT_TRUE(ref);  // removed at the end of the frame
    game.Step();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(fxRef);  // the effect is not the warrior's to take along
}

TEST(UnitFight, PlayerWalksToATargetOutOfReachWhileAnEnemyHoldsItsGround) {
    for (TeamId team : {TeamId::Player, TeamId::Enemy}) {
        SCOPED_TRACE(static_cast<int>(team));
        Arena arena;
        Unit& unit = arena.Add(team, {0, 0, 0});
        const TeamId other = team == TeamId::Player ? TeamId::Enemy : TeamId::Player;
        Unit& target = arena.Add(other, {1, 0, 1});
        unit.Fight(List({&target}));
        const glm::vec3 toTarget = glm::normalize(glm::vec3(1, 0, 1));
        // Both sides turn to the target; only the walking differs.
        EXPECT_NEAR(glm::dot(unit.GetTransform().Forward(), toTarget), 1.0f, 1e-5f);
        EXPECT_EQ(unit.ShouldMove(), team == TeamId::Player);
        arena.game.Step(2, 0.02f);  // started, then physics steps
        const glm::vec3 v = unit._rigidbody->Velocity();
        if (team == TeamId::Player) {
            // forward x MoveSpeed x the step length
            EXPECT_NEAR(glm::distance(v, toTarget * 50.0f * 0.02f), 0, 1e-4f);
        } else {
            EXPECT_EQ(v, glm::vec3(0));
        }
    }
}

TEST(UnitFight, RunFollowsTheBodysSpeedOnThePlayerSideOnly) {
    struct Case {
        TeamId team;
        float speed;
        bool run;
    };
    // The switch to running lies somewhere between 0.1875 and 0.25. The enemy has the higher speed
    // and still must not run.
    const Case kCases[] = {{TeamId::Player, 0.25f, true},
                           {TeamId::Player, 0.1875f, false},
                           {TeamId::Enemy, 0.25f, false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.speed);
        Arena arena;
        Unit& unit = arena.Add(c.team, {0, 0, 0});
        unit._rigidbody->SetVelocity({c.speed, 0, 0});
        // An empty list is enough to update the run flag, and it keeps turning and striking out of
        // the test.
        unit.Fight(std::vector<engine::Ref<Unit>>{});
        EXPECT_EQ(unit._animator->GetBool(Unit::Run), c.run);
    }
}

TEST(UnitFight, EmptyListStopsTheWalkAndStartsNoFight) {
    Arena arena;
    Unit& unit = arena.Add(TeamId::Player, {0, 0, 0});
    Unit& target = arena.Add(TeamId::Enemy, {2, 0, 0});
    unit.Fight(List({&target}));
    ASSERT_TRUE(unit.ShouldMove());
    // Read after the first Fight, which counted as one itself, so only a further report would
    // change it.
    const int starts = arena.fightStarts;
    unit.Fight(std::vector<engine::Ref<Unit>>{});
    EXPECT_FALSE(unit.ShouldMove());
    EXPECT_EQ(arena.fightStarts, starts);
}

TEST(UnitFight, ForcedRunSitsTheFightOut) {
    Arena arena;
    Unit& unit = arena.Add(TeamId::Player, {0, 0, 0});
    Unit& far = arena.Add(TeamId::Enemy, {0, 0, 2});
    unit.Fight(List({&far}));  // walking toward it
    ASSERT_TRUE(unit.ShouldMove());
    unit.ForceRunAnimation(true);
    const glm::vec3 forward = unit.GetTransform().Forward();
    const int starts = arena.fightStarts;
    // Close enough to strike and off to the side, so an ordinary Fight would both turn the unit
    // and start a strike.
    Unit& near = arena.Add(TeamId::Enemy, {0.25f, 0, 0});
    // At zero speed the usual speed rule would clear the run flag, so finding it set shows that
    // the forced run holds.
    unit._rigidbody->SetVelocity({0, 0, 0});
    unit.Fight(List({&near}));
    // The walk begun toward the first enemy goes on, as this Fight leaves the movement alone.
    EXPECT_TRUE(unit.ShouldMove());
    EXPECT_TRUE(unit._animator->GetBool(Unit::Run));
    EXPECT_FALSE(unit.PendingStrike().IsActive());
    EXPECT_NEAR(glm::dot(unit.GetTransform().Forward(), forward), 1.0f, 1e-6f);
    EXPECT_EQ(arena.fightStarts, starts);
}

TEST(WeaponCollider, HurtsOnlyWarriorsOfAnotherSideByItsOwnDamage) {
    struct Case {
        TeamId weapon;
        TeamId touched;
        float hitPoints;
    };
    // Only the pairs of different sides lose the weapon's 2.5, going from 10 to 7.5.
    const Case kCases[] = {{TeamId::Player, TeamId::Enemy, 7.5f},
                           {TeamId::Enemy, TeamId::Player, 7.5f},
                           {TeamId::Player, TeamId::Player, 10},
                           {TeamId::Enemy, TeamId::Enemy, 10}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.weapon) * 2 + static_cast<int>(c.touched));
        Arena arena;
        Stats critical;  // a weapon never crits, whatever the stats say
        critical.critChance = 100;
        Unit& unit = arena.Add(c.touched, {0, 0, 0}, critical);
        auto& weapon = arena.game.scene.CreateObject("Blade").AddComponent<game::WeaponCollider>();
        weapon._damage = 2.5f;
        weapon._team = c.weapon;
        // Called directly with the unit's collider, so no physics step or layer has a part in the
        // result.
        weapon.OnTriggerEntry(*unit._Collider());
        EXPECT_EQ(unit._currentHitPoints, c.hitPoints);
    }
    // Something that is not a warrior is left alone.
    Arena arena;
    auto& wall = arena.game.scene.CreateObject("Wall").AddComponent<engine::BoxCollider>();
    auto& weapon = arena.game.scene.CreateObject("Blade").AddComponent<game::WeaponCollider>();
    weapon._damage = 1;
    // Nothing is compared afterwards; the test passes if the call copes with a collider that has
    // no unit.
    weapon.OnTriggerEntry(wall);
}

TEST(WeaponCollider, EachEntryHurtsOnceEvenFromTheCarriersOwnSide) {
    Arena arena;
    Unit& carrier = arena.Add(TeamId::Player, {0, 0, 0});
    Unit& mate = arena.Add(TeamId::Player, {0.5f, 0, 0});
    // A weapon of the other side, carried by a player warrior, at arm's length.
    engine::SceneObject& blade = arena.game.scene.CreateObject("Blade", &carrier.Owner());
    // The layers of a fight: the scene lets weapons touch only the warriors in it.
    blade.SetLayer(arena.game.session.Data().physics.weaponLayer);
    for (Unit* u : {&carrier, &mate}) u->Owner().SetLayer("Playable");
    // Ahead of the carrier while the mate stands 0.5 to the side, about 0.56 from the blade, so
    // the first steps bring no contact between those two.
    blade.GetTransform().SetLocalPosition({0, 0, 0.25f});
    blade.AddComponent<engine::CircleCollider>(0.05f).SetTrigger(true);
    auto& weapon = blade.AddComponent<game::WeaponCollider>();
    weapon._damage = 1;
    weapon._team = TeamId::Enemy;

    arena.game.Step(3);
    EXPECT_EQ(mate._currentHitPoints, 10.0f);
    EXPECT_EQ(carrier._currentHitPoints, 10.0f);  // its own body never touches it
    // Placed in world space on the mate, though the blade remains a child of the carrier.
    blade.GetTransform().SetPosition(mate.GetTransform().Position());
    arena.game.Step(5);  // stays inside
    // Five steps of contact cost a single point, because damage comes with the entry and not with
    // each step inside.
    EXPECT_EQ(mate._currentHitPoints, 9.0f);
    // The blade has to leave, with steps for physics to notice it, before coming back counts as a
    // new entry. The second visit then takes 9 to 8.
    blade.GetTransform().SetLocalPosition({0, 0, 0.25f});
    arena.game.Step(2);
    blade.GetTransform().SetPosition(mate.GetTransform().Position());
    arena.game.Step(2);
    EXPECT_EQ(mate._currentHitPoints, 8.0f);
}

}  // namespace
