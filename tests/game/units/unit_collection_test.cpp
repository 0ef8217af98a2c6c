/*
 * Creates units from the fixture's catalogue and checks which tier record they carry, how they are
 * placed, coloured and layered, and what becomes of the death effects made with them. Each test
 * builds its own game scene, takes a pile's root as the parent and calls CreateUnit, which returns
 * a raw pointer, null when no unit can be made. Removal shows only after a Step, through Ref
 * handles that turn false once their object is gone.
 */
#include <gtest/gtest.h>

#include <memory>

#include "common/game_fixture.hpp"
#include "game/units/unit_collection.hpp"

namespace {

TEST(UnitCollection, TierIsClampedToTheTopAndFoundByIdentity) {
    test::GameScene game;  // five tiers
    const game::UnitCollection& catalogue = game.Manager()._unitCollection;
    engine::Transform& root = *game.EnemyPile().UnitsRoot();
    struct Case {
        int index;
        int tier;
    };
    // Indices 0 to 4 map to themselves; 7 lies past the top and gives tier 4.
    constexpr Case kCases[] = {{0, 0}, {3, 3}, {4, 4}, {7, 4}};
    for (const auto& c : kCases) {
        game::Unit* unit =
            catalogue.CreateUnit(c.index, root, std::nullopt, std::nullopt, game.Manager());
        ASSERT_NE(unit, nullptr) << c.index;
        // Pointers are compared, so the unit must hold the catalogue's own record. A copy with
        // equal values would fail here, and GetIndex would not find it either.
        EXPECT_EQ(unit->Settings(), catalogue._units[static_cast<size_t>(c.tier)].get()) << c.index;
        EXPECT_EQ(catalogue.GetIndex(unit->Settings()), c.tier) << c.index;
    }
    EXPECT_EQ(catalogue.MaxIndex(), 4);

    // An equal record that is another object is not a tier of this catalogue.
    const game::UnitSettings lookalike = *catalogue._units[2];
    EXPECT_EQ(catalogue.GetIndex(&lookalike), -1);
    EXPECT_EQ(catalogue.GetIndex(nullptr), -1);
}

TEST(UnitCollection, NoUnitForANegativeTierOrAnEmptyCatalogue) {
    test::GameScene game;
    engine::Transform& root = *game.EnemyPile().UnitsRoot();
    // Counted before the refused calls, so a unit made and then abandoned would show up as a
    // difference.
    const size_t before = game.LiveUnits().size();
    EXPECT_EQ(game.Manager()._unitCollection.CreateUnit(-1, root, std::nullopt, std::nullopt,
                                                        game.Manager()),
              nullptr);
    // Index 0 is valid in itself, so it is the lack of tiers that makes this one fail.
    EXPECT_EQ(
        game::UnitCollection{}.CreateUnit(0, root, std::nullopt, std::nullopt, game.Manager()),
        nullptr);
    EXPECT_EQ(game.LiveUnits().size(), before);
}

TEST(UnitCollection, NewUnitIsSetUpUnderItsRoot) {
    test::GameScene game;
    const auto& catalogue = game.Manager()._unitCollection;
    engine::Transform& root = *game.EnemyPile().UnitsRoot();
    game::Unit* tinted =
        catalogue.CreateUnit(1, root, std::nullopt, glm::vec4(1, 0, 0, 1), game.Manager());
    // Same tier without a tint, to show which colour is used when none is given.
    game::Unit* plain = catalogue.CreateUnit(1, root, std::nullopt, std::nullopt, game.Manager());
    ASSERT_TRUE(tinted && plain);

    EXPECT_EQ(tinted->GetTransform().Parent(), &root);
    EXPECT_EQ(tinted->GetTransform().Position(), root.Position());
    EXPECT_EQ(tinted->_currentHitPoints, catalogue._units[1]->HitPoints());
    EXPECT_EQ(tinted->Owner().LayerName(), "Pile");
    EXPECT_EQ(tinted->_color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(plain->_color, glm::vec4(0.5f, 0.5f, 0.5f, 1));  // the template's
    EXPECT_EQ(tinted->OnDeath.ListenerCount(), 1u);            // the manager's death handler

    // Death effects are parked, hidden, under the level root (not the unit), in the unit's
    // colour: the one given, else the template's.
    for (const game::Unit* unit : {tinted, plain}) {
        ASSERT_EQ(unit->PrewarmedFx().size(), 1u);
        const engine::ParticleEffect* fx = unit->PrewarmedFx()[0].Get();
        ASSERT_NE(fx, nullptr);
        EXPECT_FALSE(fx->Owner().IsActiveSelf());
        EXPECT_EQ(fx->Owner().Parent(), game.root.Get());
        EXPECT_EQ(fx->StartColor(), unit->_color);
    }
}

TEST(UnitCollection, PileMaterialReplacesTheTemplatesExceptOnABoss) {
    test::GameScene game;
    // The flag is set on the template before any unit is made from it, so the tier 3 unit created
    // below comes out as a boss.
    game.Built().unitTemplates[3]->GetComponent<game::Unit>()->_isBoss = true;
    const auto& catalogue = game.Manager()._unitCollection;
    engine::Transform& root = *game.PlayerPile().UnitsRoot();
    // Two different colours, so each check tells whether the material or the tint arrived. The
    // renderer takes the material and the death effects take the tint.
    const glm::vec4 material{0, 0, 1, 1}, tint{0, 1, 0, 1};

    game::Unit* warrior = catalogue.CreateUnit(2, root, material, tint, game.Manager());
    game::Unit* boss = catalogue.CreateUnit(3, root, material, tint, game.Manager());
    game::Unit* bare = catalogue.CreateUnit(2, root, std::nullopt, std::nullopt, game.Manager());
    ASSERT_TRUE(warrior && boss && bare);
    EXPECT_EQ(warrior->_renderer->Color(), material);
    EXPECT_EQ(boss->_renderer->Color(), test::kTemplateMaterial);
    EXPECT_EQ(bare->_renderer->Color(), test::kTemplateMaterial);
    // The boss's death effects still take the tint.
    EXPECT_EQ(boss->PrewarmedFx()[0]->StartColor(), tint);
}

TEST(UnitCollection, UnitWithoutDeathEffectsIsStillPutOnThePileLayer) {
    test::GameOptions options;
    // Must be set before the fixture is built, as the options are passed to its constructor.
    options.withDeathFx = false;
    test::GameScene game(options);
    game::Unit* unit = game.Manager()._unitCollection.CreateUnit(
        0, *game.EnemyPile().UnitsRoot(), std::nullopt, std::nullopt, game.Manager());
    ASSERT_NE(unit, nullptr);
    EXPECT_TRUE(unit->PrewarmedFx().empty());
    EXPECT_EQ(unit->Owner().LayerName(), "Pile");
}

TEST(UnitCollection, UnshownDeathEffectsGoWithAUnitThatNeverDied) {
    // Regression: parked effects of cleared or merged-away units piled up under the root.
    test::GameScene game;
    game::Unit* unit = game.Manager()._unitCollection.CreateUnit(
        0, *game.EnemyPile().UnitsRoot(), std::nullopt, std::nullopt, game.Manager());
    ASSERT_NE(unit, nullptr);
    // Watched through a Ref, because the raw pointer could not be tested once the object is
    // removed. It is taken now, while the unit and its list of effects still exist.
    engine::Ref<engine::SceneObject> parked = unit->PrewarmedFx()[0]->Owner();
    game::Unit* dying = game.Manager()._unitCollection.CreateUnit(
        0, *game.EnemyPile().UnitsRoot(), std::nullopt, std::nullopt, game.Manager());
    engine::Ref<engine::SceneObject> playing = dying->PrewarmedFx()[0]->Owner();
    playing->SetActive(true);  // as a death shows it

    // Neither unit dies here; both are simply removed. The active state of their effects is what
    // decides: the inactive one goes with its unit, the active one is left in the scene.
    game.scene.Destroy(unit->Owner());
    game.scene.Destroy(dying->Owner());
    game.Step();
    EXPECT_FALSE(parked);
    EXPECT_TRUE(playing);
}

}  // namespace
