#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/assembly/button_tint.hpp"
#include "app/assembly/game_session.hpp"
#include "app/run/script.hpp"
#include "app/scene_file/scene_file.hpp"
#include "game/crowd/unit_pile.hpp"
#include "game/flow/game_manager.hpp"
#include "game/units/unit.hpp"
#include "platform/interface/event_system.hpp"
#include "platform/physics/physics_world.hpp"
#include "ui/counter_text.hpp"
#include "ui/game_ui.hpp"

namespace {

app::SceneData DefaultData() {
    app::SceneLoad load = app::LoadDefaultScene();
    EXPECT_TRUE(load.Ok());
    return std::move(*load.data);
}

// The hub and the enemy pile must be set up before the game manager's creation step, which
// paints counters and resets the enemy pile.
TEST(SceneAssembly, HubAndEnemyPileComeBeforeTheGameManager) {
    app::GameSession session(DefaultData(), 1, 1.0f / 60);
    std::vector<std::string> order;
    session.GetScene().ForEachObject([&](engine::SceneObject& o) {
        if (o.GetComponent<ui::GameUI>()) order.push_back("hub");
        if (auto* pile = o.GetComponent<game::UnitPile>())
            order.push_back(pile->_team == game::TeamId::Enemy ? "enemy" : "player");
        if (o.GetComponent<game::GameManager>()) order.push_back("manager");
    });
    EXPECT_EQ(order, (std::vector<std::string>{"hub", "enemy", "player", "manager"}));
}

TEST(SceneAssembly, CatalogueTiersCarryTheirTemplatesAndStats) {
    const app::SceneData data = DefaultData();
    app::GameSession session(data, 1, 1.0f / 60);
    const game::GameManager& gm = *session.Objects().gameManager;
    ASSERT_EQ(gm._unitCollection._units.size(), data.unitCollection.units.size());
    for (size_t t = 0; t < data.unitCollection.units.size(); ++t) {
        const game::UnitSettings& s = *gm._unitCollection._units[t];
        EXPECT_EQ(s.HitPoints(), data.unitCollection.units[t].hitPoints);
        EXPECT_EQ(s.AttackRadius(), data.unitCollection.units[t].attackRadius);
        ASSERT_NE(s.UnitTemplate(), nullptr);
        EXPECT_TRUE(s.UnitTemplate()->IsTemplate());
        const game::Unit* unit = s.UnitTemplate()->GetComponent<game::Unit>();
        ASSERT_NE(unit, nullptr) << t;
        EXPECT_EQ(unit->IsBoss(), data.unitCollection.units[t].unitTemplate.isBoss);
        EXPECT_EQ(unit->_deathFx.size(), data.unitCollection.units[t].unitTemplate.deathFx.size());
    }
    EXPECT_EQ(gm._levels.size(), data.gameManager.levels.size());
    EXPECT_EQ(gm._moveOffset, data.gameManager.moveOffset);
}

TEST(SceneAssembly, HubReachesEveryPartOfTheInterface) {
    const app::SceneData data = DefaultData();
    app::GameSession session(data, 1, 1.0f / 60);
    const ui::GameUI& hub = *session.Objects().interface.hub;
    EXPECT_TRUE(hub._mainScreen && hub._winWindow && hub._looseWindow && hub._bucksIcon);
    EXPECT_TRUE(hub._max && hub._bucksTemplate && hub._profitText);
    EXPECT_TRUE(hub._popup && hub._popupTint && hub._popupText && hub._popupIcon &&
                hub._popupButton);
    EXPECT_EQ(hub._counters.size(), data.interface.counters.size());
    for (const ui::CounterText& c : hub._counters) EXPECT_TRUE(c.Text);
    EXPECT_EQ(hub._bucksAnimTime, data.gameUI.bucksAnimTime);
    // The flying icon is cloned hidden and shown by its own step of the flight.
    EXPECT_FALSE(hub._bucksTemplate->IsActiveSelf());
    const game::GameManager& gm = *session.Objects().gameManager;
    EXPECT_EQ(gm._textMeshLevel, session.Objects().interface.levelLabel);
    EXPECT_EQ(gm._mergeButton,
              session.Objects().interface.controls[static_cast<int>(app::ControlId::Merge)]);
}

TEST(SceneAssembly, OnlyListedLayerPairsCollide) {
    app::GameSession session(DefaultData(), 1, 1.0f / 60);
    engine::Scene& scene = session.GetScene();
    auto collide = [&](const char* a, const char* b) {
        return scene.Physics().LayersCollide(scene.LayerIndex(a), scene.LayerIndex(b));
    };
    EXPECT_TRUE(collide("Playable", "Playable"));
    EXPECT_TRUE(collide("Weapon", "Playable"));
    EXPECT_TRUE(collide("Playable", "Weapon"));
    EXPECT_FALSE(collide("Pile", "Pile"));
    EXPECT_FALSE(collide("Pile", "Playable"));
}

// A pack is made on one spot and glides out to its cells. A long first frame steps the physics
// before the glides begin, with every body and weapon of the pack in one place: the world must
// not pair each of them with every body (a pack of 20,000 would need gigabytes), and nobody of
// the pack is hurt by it. Tier 0 carries a harmless player weapon, tier 4 an enemy one.
TEST(SceneAssembly, PackMadeOnOneSpotPairsFewTriggers) {
    constexpr int kPack = 300;
    app::SceneData data = DefaultData();
    data.gameManager.levels.at(0).packs = {{{0, 4}, kPack}};
    data.enemyPile.rectSize = {5, 5};
    app::GameSession session(std::move(data), 3, 0.1f);
    session.Start();
    session.Frame();
    game::GameManager& gm = *session.Objects().gameManager;
    ASSERT_EQ(gm.EnemyUnits().size(), static_cast<size_t>(kPack));
    EXPECT_LT(session.GetScene().Physics().TriggerPairCount(), static_cast<size_t>(kPack));
    for (const auto& unit : gm.EnemyUnits())
        EXPECT_EQ(unit->_currentHitPoints, unit->Settings()->HitPoints());
}

// The runner finds controls and the free field point from the scene data; the interface
// toolkit must place them where the data says.
TEST(SceneAssembly, ControlsAndFieldPointLieWhereTheLayoutSays) {
    app::GameSession session(DefaultData(), 1, 1.0f / 60);
    session.Start();
    for (app::ControlId id : {app::ControlId::Fight, app::ControlId::Merge,
                              app::ControlId::UpgradeMaxWarriors, app::ControlId::UpgradeIncome}) {
        std::optional<glm::vec2> centre = session.ControlCentre(id);
        ASSERT_TRUE(centre) << app::ControlScriptName(id);
        const glm::vec2 expected = session.Layout().Control(id).Center();
        EXPECT_NEAR(centre->x, expected.x, 0.01f) << app::ControlScriptName(id);
        EXPECT_NEAR(centre->y, expected.y, 0.01f) << app::ControlScriptName(id);
        session.SetPointer(false, *centre);
        session.Frame();
        EXPECT_TRUE(session.GetScene().Events().IsPointerOverInterface())
            << app::ControlScriptName(id);
    }
    EXPECT_FALSE(session.ControlCentre(app::ControlId::Retry));
    EXPECT_FALSE(session.ControlCentre(app::ControlId::Continue));
    ASSERT_TRUE(session.Layout().HasFieldPoint());
    session.SetPointer(false, session.Layout().FieldPoint());
    session.Frame();
    EXPECT_FALSE(session.GetScene().Events().IsPointerOverInterface());
}

// The start is drawn before the first frame runs: with no cash the merge and upgrade controls
// must already look unusable then.
TEST(SceneAssembly, ControlsLookAsUsableAsTheyAreBeforeTheFirstFrame) {
    app::GameSession session(DefaultData(), 1, 1.0f / 60);
    session.Start();
    for (app::ControlId id : {app::ControlId::Fight, app::ControlId::Merge,
                              app::ControlId::UpgradeMaxWarriors, app::ControlId::UpgradeIncome}) {
        SCOPED_TRACE(app::ControlScriptName(id));
        const engine::Button* button =
            session.Objects().interface.controls[static_cast<int>(id)].Get();
        ASSERT_NE(button, nullptr);
        const auto* tint = button->Owner().GetComponent<app::ButtonTint>();
        ASSERT_NE(tint, nullptr);
        EXPECT_EQ(button->Interactable(), id == app::ControlId::Fight);
        EXPECT_EQ(tint->image->Color(), button->Interactable() ? tint->usable : tint->unusable);
    }
}

}  // namespace
