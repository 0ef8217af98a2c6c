/*
 * Checks how a pile seats warriors on its grid, sends them to spiral slots, hands them back and
 * picks its front one. The fixture puts a lone pile in an otherwise bare scene, and a test must
 * call Build before it touches the pile, since the pointers are null until then. Units are created
 * under the units root, added, and given half a second of game time wherever their resting places
 * matter. The two PileStep tests use the whole game instead, because they watch enemy warriors
 * while their root glides.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "common/game_fixture.hpp"
#include "game/crowd/unit_pile.hpp"
#include "game/units/unit.hpp"
#include "platform/core/scene.hpp"
#include "utils/linq_utils.hpp"
#include "utils/spiral_slot.hpp"

namespace {

// A pile on its own, with bare warriors made on demand under its units root.
class PileTest : public ::testing::Test {
protected:
    // Can be called again within a test to start afresh. Pointers to units, nodes or the pile from
    // an earlier build dangle afterwards, because the old scene owned them.
    void Build(glm::vec2 rect, game::TeamId team = game::TeamId::Player) {
        // A fixed seed makes the draws from this shared source the same in each build, whichever
        // tests ran before.
        utils::LinqUtils::Source().Seed(99);
        // Destroys the old scene before the new one is constructed; assigning alone would keep
        // both alive for a moment.
        owned.reset();
        owned = std::make_unique<engine::Scene>();
        engine::Scene& scene = *owned;
        engine::SceneObject& object = scene.CreateObject("Pile");
        units = &scene.CreateObject("Units", &object);
        pile = &object.AddComponent<game::UnitPile>();
        pile->_unitsRoot = units->GetTransform();
        pile->_rectSize = rect;
        pile->_team = team;
        fx = &scene.CreateTemplate("MergeFx");
        pile->_mergeFx = *fx;
        scene.Start();
        pile->Init(nullptr);
    }
    game::Unit& NewUnit() {
        return owned->CreateObject("Warrior", units).AddComponent<game::Unit>();
    }
    // Cells holding a unit, by key.
    std::set<std::pair<float, float>> OccupiedKeys() const {
        // Exact float comparison works here because the keys are multiples of 0.25, which binary
        // floats hold without rounding.
        std::set<std::pair<float, float>> keys;
        for (const auto& [key, cell] : pile->Map())
            if (cell->IsOccupied()) keys.insert({key.x, key.y});
        return keys;
    }
    // The template itself does not show up in this count: the enemy case of the merge effect test
    // expects 0 although the template exists.
    int CountObjectsNamed(const char* name) {
        int n = 0;
        owned->ForEachObject([&](engine::SceneObject& o) { n += o.Name() == name; });
        return n;
    }

    // Owns everything the three raw pointers below refer to.
    std::unique_ptr<engine::Scene> owned;
    engine::SceneObject* units = nullptr;
    engine::SceneObject* fx = nullptr;
    game::UnitPile* pile = nullptr;
};

// The seed cell exists before any unit does. Taking it appends it a second time, so from then on
// Nodes()[k] is the cell of the k-th unit, counting from 1.
TEST_F(PileTest, FirstUnitTakesTheSeedWhichIsListedTwice) {
    Build({1, 1});
    ASSERT_EQ(pile->Nodes().size(), 1u);
    game::UnitNode* seed = pile->Nodes()[0];
    ASSERT_TRUE(pile->AddToPile(NewUnit()));
    EXPECT_EQ(pile->Count(), 1);
    ASSERT_EQ(pile->Nodes().size(), 2u);
    EXPECT_EQ(pile->Nodes()[0], seed);
    EXPECT_EQ(pile->Nodes()[1], seed);
    // One new entry a unit from here on: 6 units give 7 entries.
    for (int n = 2; n <= 6; ++n) {
        ASSERT_TRUE(pile->AddToPile(NewUnit()));
        EXPECT_EQ(pile->Nodes().size(), static_cast<size_t>(n + 1));
    }
}

// With k counted from zero, the first unit goes to slot 1 and the sixth to slot 6; slot 0 stays
// unused by the pile.
TEST_F(PileTest, UnitAddedKthHeadsForSlotKPlusOne) {
    Build({2, 2});
    std::vector<game::Unit*> added;
    for (int i = 0; i < 6; ++i) {
        added.push_back(&NewUnit());
        ASSERT_TRUE(pile->AddToPile(*added.back()));
    }
    owned->Step(0.5f);  // past every glide
    for (size_t k = 0; k < added.size(); ++k) {
        const glm::vec3 slot = utils::SpiralSlot(static_cast<int>(k + 1));
        const glm::vec3 at = added[k]->GetTransform().LocalPosition();
        EXPECT_NEAR(at.x, slot.x, 1e-4f) << "unit " << k;
        EXPECT_NEAR(at.z, slot.z, 1e-4f) << "unit " << k;
    }
}

struct CapacityCase {
    glm::vec2 rect;
    int fits;
};

// The 0.75 by 0.25 case: x runs over [-0.375, 0.375), which holds -0.25, 0 and 0.25, and z over
// [-0.125, 0.125), which holds 0 alone, so 3 units fit.
TEST_F(PileTest, GridCapacityFollowsTheHalfOpenRectangle) {
    // (1,1): keys -0.5, -0.25, 0, 0.25 on each axis. (0.5,0.5): -0.25, 0. A zero or negative side
    // leaves only the seed, which is never tested against the rectangle.
    constexpr CapacityCase kCases[] = {
        {{1, 1}, 16}, {{0.5f, 0.5f}, 4}, {{0, 0}, 1},
        {{1, 0}, 1},  {{-1, -1}, 1},     {{0.75f, 0.25f}, 3},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << "rect " << c.rect.x << " x " << c.rect.y);
        Build(c.rect);
        for (int i = 0; i < c.fits; ++i) {
            EXPECT_TRUE(pile->CanSpawn()) << "before unit " << i;
            EXPECT_TRUE(pile->AddToPile(NewUnit())) << "unit " << i;
        }
        EXPECT_FALSE(pile->CanSpawn());
        game::Unit& extra = NewUnit();
        // Given the other team first, so that Player afterwards can only have come from AddToPile.
        extra.SetTeam(game::TeamId::Enemy);
        EXPECT_FALSE(pile->AddToPile(extra));
        EXPECT_EQ(pile->Count(), c.fits);
        // The team is stamped even on a unit that found no room.
        EXPECT_EQ(extra.Team(), game::TeamId::Player);
        // Exactly the lattice cells inside, and the seed whatever the rectangle.
        std::set<std::pair<float, float>> inside{{0.0f, 0.0f}};
        // The scan reaches past the widest rectangle in the table. For (-1,-1) the test asks for x
        // >= 0.5 and x < -0.5 at once, which no cell meets, so the seed stands alone.
        for (float x = -2; x < 2; x += game::UnitNode::STEP)
            for (float z = -2; z < 2; z += game::UnitNode::STEP)
                if (x >= -c.rect.x / 2 && x < c.rect.x / 2 && z >= -c.rect.y / 2 &&
                    z < c.rect.y / 2)
                    inside.insert({x, z});
        EXPECT_EQ(OccupiedKeys(), inside);
    }
}

TEST_F(PileTest, SeedsNeighboursFillFirstThenTheEarliestCellWithRoom) {
    Build({1, 1});
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(pile->AddToPile(NewUnit()));
    // The seed and its four side neighbours. A set is compared, so the order in which the
    // neighbours were filled does not matter.
    const std::set<std::pair<float, float>> cross{
        {0, 0}, {0, 0.25f}, {0, -0.25f}, {-0.25f, 0}, {0.25f, 0}};
    EXPECT_EQ(OccupiedKeys(), cross);

    // The seed is full now; the 6th unit goes beside the cell that took the 2nd unit.
    const glm::vec3 second = pile->Nodes()[2]->_position;
    ASSERT_TRUE(pile->AddToPile(NewUnit()));
    const glm::vec3 sixth = pile->Nodes()[6]->_position;
    // The sum of both axis distances is 0.25 for a side neighbour; a diagonal one would give 0.5.
    EXPECT_FLOAT_EQ(std::abs(sixth.x - second.x) + std::abs(sixth.z - second.z), 0.25f);
}

TEST_F(PileTest, FlushHandsUnitsBackInOrderAndReseeds) {
    Build({1, 1});
    std::vector<game::Unit*> added;
    for (int i = 0; i < 4; ++i) {
        added.push_back(&NewUnit());
        pile->AddToPile(*added.back());
    }
    // The glides must be over, or the position noted next would not be a resting one.
    owned->Step(0.5f);
    const glm::vec3 before = added[2]->GetTransform().LocalPosition();

    // Flush empties the pile's records down to a single seed but leaves the warriors where they
    // stand, still children of the units root, ready to be added again.
    const auto flushed = pile->Flush();
    ASSERT_EQ(flushed.size(), 4u);
    for (size_t i = 0; i < flushed.size(); ++i) EXPECT_EQ(flushed[i].Get(), added[i]);
    EXPECT_EQ(pile->Count(), 0);
    EXPECT_EQ(pile->Nodes().size(), 1u);
    EXPECT_EQ(pile->Map().size(), 1u);
    EXPECT_EQ(added[2]->GetTransform().LocalPosition(), before);  // not moved
    EXPECT_EQ(&added[2]->Owner().GetTransform().Parent()->Owner(), units);

    // Re-added in a new order, they take slots 1, 2, ... in that order.
    pile->AddToPile(*added[3]);
    pile->AddToPile(*added[0]);
    owned->Step(0.5f);
    EXPECT_NEAR(added[3]->GetTransform().LocalPosition().x, utils::SpiralSlot(1).x, 1e-4f);
    EXPECT_NEAR(added[0]->GetTransform().LocalPosition().x, utils::SpiralSlot(2).x, 1e-4f);

    // A pile that was never initialised and belongs to no scene gives an empty list.
    EXPECT_TRUE(game::UnitPile().Flush().empty());
}

// Forward follows the pile's own facing. At yaw 0 the units b and c tie at z = 2 and b was added
// first; at 180 the front is toward smaller z, where a and d tie at 1 and a wins. The x values
// play no part.
TEST_F(PileTest, TopUnitIsTheFarthestForwardAndTheEarlierOnTies) {
    // Regression: the largest world z was taken for the front, which in a pile turned half round
    // (the player's, in the game) is its back, the warrior nearest the camera.
    for (const float yaw : {0.0f, 180.0f}) {
        SCOPED_TRACE(yaw);
        Build({1, 1});
        pile->GetTransform().SetEulerAngles({0, yaw, 0});
        EXPECT_EQ(pile->GetTopUnit(), nullptr);
        game::Unit& a = NewUnit();
        game::Unit& b = NewUnit();
        game::Unit& c = NewUnit();
        game::Unit& d = NewUnit();
        for (game::Unit* u : {&a, &b, &c, &d}) pile->AddToPile(*u);
        // Lets the glides finish first, since one still running would overwrite the positions set
        // by hand below.
        owned->Step(0.5f);
        a.GetTransform().SetPosition({0, 0, 1});
        b.GetTransform().SetPosition({5, 0, 2});
        c.GetTransform().SetPosition({-5, 0, 2});
        d.GetTransform().SetPosition({3, 0, 1});
        EXPECT_EQ(pile->GetTopUnit(), yaw == 0 ? &b : &a);
    }
}

// A zero rectangle has room for the seed alone, so the second unit is refused and must not raise
// the count.
TEST_F(PileTest, MergeEffectOnlyForPlacedPlayerUnits) {
    for (auto team : {game::TeamId::Player, game::TeamId::Enemy}) {
        Build({0, 0}, team);
        pile->AddToPile(NewUnit());
        pile->AddToPile(NewUnit());  // no room: no effect
        EXPECT_EQ(CountObjectsNamed("MergeFx"), team == game::TeamId::Player ? 1 : 0);
    }
}

TEST_F(PileTest, ColourOnlyWhenSwitchedOn) {
    Build({1, 1});
    pile->_color = {1, 0, 0, 1};
    // Setting the colour is not enough; without the switch the pile reports none.
    EXPECT_FALSE(pile->PileColor().has_value());
    pile->_useColor = true;
    EXPECT_EQ(pile->PileColor(), glm::vec4(1, 0, 0, 1));
}

TEST_F(PileTest, ResetStartPositionZeroesTheRootAndTellsListeners) {
    Build({1, 1});
    int told = 0;
    // Listeners are called inside ResetStartPosition itself, so no frame step is needed before the
    // count is read.
    pile->OnPositionSeted.Add([&] { ++told; });
    units->GetTransform().SetLocalPosition({0, 0, 2.5f});
    pile->ResetStartPosition();
    EXPECT_EQ(units->GetTransform().LocalPosition(), glm::vec3(0));
    EXPECT_EQ(told, 1);
}

TEST(PileStep, EnemyUnitsWalkWhileTheRootGlidesOneStep) {
    test::GameScene game;
    game::UnitPile& pile = game.EnemyPile();
    const auto& enemies = game.Manager().EnemyUnits();
    ASSERT_FALSE(enemies.empty());
    // A step of 0.5 lasting 0.3 s. Ten frames are about 0.17 s, still under way; twenty are about
    // 0.33 s, past the end, where the root must sit exactly on 0.5.
    pile.MakeStep(0.5f, 0.3f);
    for (const auto& e : enemies) EXPECT_TRUE(e->IsForcedWalk());
    game.Step(10);
    const float midway = pile.UnitsRoot()->LocalPosition().z;
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 0.5f);
    game.Step(10);
    EXPECT_FLOAT_EQ(pile.UnitsRoot()->LocalPosition().z, 0.5f);
    for (const auto& e : enemies) EXPECT_FALSE(e->IsForcedWalk());
}

// The end of a glide is what clears the forced walk. Reset cancels the glide without running that
// end, so the warriors keep the flag until something else clears it.
TEST(PileStep, ResetMidStepStopsTheGlideWithoutItsCompletion) {
    test::GameScene game;
    game::UnitPile& pile = game.EnemyPile();
    const auto& enemies = game.Manager().EnemyUnits();
    pile.MakeStep(0.5f, 0.3f);
    game.Step(10);
    pile.ResetStartPosition();
    EXPECT_EQ(pile.UnitsRoot()->LocalPosition(), glm::vec3(0));
    // Thirty frames in all, 0.5 s, so a glide that had survived the reset would have moved the
    // root by now.
    game.Step(20);
    EXPECT_EQ(pile.UnitsRoot()->LocalPosition(), glm::vec3(0));
    for (const auto& e : enemies) EXPECT_TRUE(e->IsForcedWalk());
}

}  // namespace
