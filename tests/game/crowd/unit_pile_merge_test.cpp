#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/game_fixture.hpp"
#include "game/crowd/unit_pile.hpp"
#include "game/units/unit.hpp"
#include "utils/spiral_slot.hpp"

namespace {

using engine::Ref;
using game::Unit;

int CountObjectsNamed(engine::Scene& scene, const std::string& name) {
    int n = 0;
    scene.ForEachObject(
        [&](engine::SceneObject& o) { n += o.Name() == name && !o.IsDestroyPending(); });
    return n;
}

struct MergeCase {
    std::vector<int> tiers;  // in pile order
    bool canMerge;
    // After one merge: where each unit now stands came from (an index into `tiers`), -1 for
    // the new unit.
    std::vector<int> from;
    std::vector<int> after;  // tiers after the merge
};

TEST(UnitPileMerge, TheTwoEarliestOfTheHighestMergeableTierBecomeOne) {
    const MergeCase kCases[] = {
        // Tier 1 outranks tier 0; the new tier-2 unit takes the first one's place.
        {{0, 1, 0, 1, 2}, true, {0, -1, 2, 4}, {0, 2, 0, 2}},
        // The first and third merge; the remaining tier 2 stays.
        {{2, 0, 2, 2}, true, {-1, 1, 3}, {3, 0, 2}},
        // Tier 3 never counts.
        {{3, 3, 0}, false, {}, {}},
        {{3, 3, 1, 1}, true, {0, 1, -1}, {3, 3, 2}},
        // Only the first two merge, even when the next two could pair.
        {{1, 0, 1, 1, 1}, true, {-1, 1, 3, 4}, {2, 0, 1, 1}},
        {{0, 1, 2}, false, {}, {}},
        {{1}, false, {}, {}},
        {{}, false, {}, {}},
        // A larger crowd, laid out in one pass.
        {{0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 3, 3, 3, 2, 2, 1, 1, 0, 0, 0, 2, 1, 0, 2},
         true,
         {0,  1,  -1, 3,  4,  6,  7,  8,  9,  10, 11, 12, 13, 14,
          15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28},
         {0, 1, 3, 0, 1, 0, 1, 2, 0, 1, 2, 0, 1, 2, 3, 3, 3, 2, 2, 1, 1, 0, 0, 0, 2, 1, 0, 2}},
    };
    for (const MergeCase& c : kCases) {
        SCOPED_TRACE(testing::PrintToString(c.tiers));
        test::GameScene game;
        game::UnitPile& pile = game.PlayerPile();
        const std::vector<Ref<Unit>> before = game.FillPlayer(c.tiers);
        EXPECT_EQ(pile.CanMerge(game.Manager()._unitCollection), c.canMerge);
        if (!c.canMerge) continue;

        const std::string fxName = pile._mergeFx->Name();
        const int fxBefore = CountObjectsNamed(game.scene, fxName);
        pile.Merge(game.Manager()._unitCollection);
        EXPECT_EQ(game.PlayerTiers(), c.after);
        ASSERT_EQ(pile._units.size(), c.from.size());
        Ref<Unit> merged;
        for (size_t k = 0; k < c.from.size(); ++k) {
            const Ref<Unit>& now = pile._units[k];
            if (c.from[k] >= 0) {
                EXPECT_EQ(now, before[static_cast<size_t>(c.from[k])]) << "place " << k;
            } else {
                merged = now;
                EXPECT_EQ(std::find(before.begin(), before.end(), now), before.end());
            }
        }
        ASSERT_TRUE(merged);
        // One effect per unit re-added, and one more raised above the new unit, which still
        // stands at the units root.
        EXPECT_EQ(CountObjectsNamed(game.scene, fxName),
                  fxBefore + static_cast<int>(c.from.size()) + 1);
        const glm::vec3 raised = pile.UnitsRoot()->Position() + glm::vec3(0, 1, 0);
        bool found = false;
        game.scene.ForEachObject([&](engine::SceneObject& o) {
            found |= o.Name() == fxName && o.GetTransform().Position() == raised &&
                     o.GetTransform().Parent() == nullptr;
        });
        EXPECT_TRUE(found) << "no effect above the new unit";

        game.Step(30);  // past every glide
        // The pair is gone; every other unit of the case is still there.
        for (size_t i = 0; i < before.size(); ++i) {
            const bool kept =
                std::find(c.from.begin(), c.from.end(), static_cast<int>(i)) != c.from.end();
            EXPECT_EQ(static_cast<bool>(before[i]), kept) << "unit " << i;
        }
        // Positions follow order: the k-th unit stands at slot k + 1.
        for (size_t k = 0; k < pile._units.size(); ++k) {
            const glm::vec3 slot = utils::SpiralSlot(static_cast<int>(k + 1));
            const glm::vec3 at = pile._units[k]->GetTransform().LocalPosition();
            EXPECT_NEAR(at.x, slot.x, 1e-4f) << "place " << k;
            EXPECT_NEAR(at.z, slot.z, 1e-4f) << "place " << k;
        }
    }
}

// A merge never consumes a pair without making a higher tier: with fewer than four tiers the
// top one does not merge.
TEST(UnitPileMerge, TopTierOfAShortCatalogueNeverMerges) {
    struct Case {
        int tiers;  // in the catalogue
        std::vector<int> pile;
        bool canMerge;
        std::vector<int> after;
    };
    const Case kCases[] = {
        {3, {2, 2}, false, {}},    {3, {2, 2, 1, 1}, true, {2, 2, 2}},
        {2, {1, 1, 0}, false, {}}, {1, {0, 0}, false, {}},
        {4, {2, 2}, true, {3}},  // tier 3 is the top and stays unmergeable as ever
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::PrintToString(c.pile) + " of " + std::to_string(c.tiers));
        test::GameOptions options;
        options.tiers = c.tiers;
        options.levels = test::MakeLevels(5, 2, {0}, 3);
        test::GameScene game(options);
        game.FillPlayer(c.pile);
        const game::UnitCollection& catalogue = game.Manager()._unitCollection;
        EXPECT_EQ(game.PlayerPile().CanMerge(catalogue), c.canMerge);
        game.Ledger().ChangeCashValue(game.Manager(), 100);
        game.Manager().MergeAction();
        EXPECT_EQ(game.PlayerTiers(), c.canMerge ? c.after : c.pile);
        EXPECT_FLOAT_EQ(game.Cash(), c.canMerge ? 80 : 100);
    }
}

TEST(UnitPileMerge, PairStaysWhenTheNextTierCannotBeMade) {
    // Regression guard: the pair must not be destroyed before its successor exists.
    test::GameScene game;
    const std::vector<Ref<Unit>> before = game.FillPlayer({1, 0, 1});
    auto broken = std::make_shared<game::UnitSettings>(*game.Manager()._unitCollection._units[2]);
    broken->_unitTemplate = nullptr;
    game.Manager()._unitCollection._units[2] = broken;

    game.PlayerPile().Merge(game.Manager()._unitCollection);
    game.Step();
    EXPECT_EQ(game.PlayerPile()._units, before);
    for (const auto& unit : before) EXPECT_TRUE(unit);
}

// Each tier wears its side's body colour for that tier, a merged warrior too; a tier past the
// list takes the pile's one material.
TEST(UnitPileMerge, EachTierWearsItsOwnBodyColour) {
    test::GameScene game;
    const glm::vec4 tier0{0.3f, 0.6f, 1, 1}, tier1{0.1f, 0.7f, 0.5f, 1};
    game.PlayerPile()._tierMaterials = {tier0, tier1};
    game.PlayerPile()._material = glm::vec4{0.5f, 0.5f, 0.5f, 1};
    const std::vector<Ref<Unit>> made = game.FillPlayer({0, 0, 2});
    EXPECT_EQ(made[0]->_renderer->Color(), tier0);
    EXPECT_EQ(made[2]->_renderer->Color(), glm::vec4(0.5f, 0.5f, 0.5f, 1));
    game.PlayerPile().Merge(game.Manager()._unitCollection);
    game.Step();
    Unit* merged = nullptr;
    for (const auto& unit : game.PlayerPile()._units)
        if (unit && game.Manager().TierOf(*unit) == 1) merged = unit.Get();
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->_renderer->Color(), tier1);
}

}  // namespace
