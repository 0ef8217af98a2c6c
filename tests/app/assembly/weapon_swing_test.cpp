#include <gtest/gtest.h>

#include "app/assembly/game_session.hpp"
#include "app/scene_file/scene_file.hpp"
#include "game/flow/game_manager.hpp"
#include "game/units/unit.hpp"
#include "platform/animation/animator_controller.hpp"

namespace {

// The default scene's warriors: the attack swings the weapon's tip through a warrior standing
// where the blade comes level, and only then.
TEST(WeaponSwing, AttackSwingsTheBladeThroughAWarriorInFrontOnce) {
    app::SceneLoad load = app::LoadDefaultScene();
    ASSERT_TRUE(load.Ok());
    const app::SceneData data = *load.data;
    app::GameSession session(*load.data, 1, 1.0f / 60);
    session.Start();
    engine::Scene& scene = session.GetScene();
    game::GameManager& gm = *session.Objects().gameManager;

    // Away from both crowds.
    engine::SceneObject& arena = scene.CreateObject("Arena");
    arena.GetTransform().SetPosition({20, 0, 0});
    const int raiderTier = 4;
    const app::UnitTemplateData& raiderLook = data.unitCollection.units[raiderTier].unitTemplate;
    ASSERT_GT(raiderLook.weapon.damage, 0);
    ASSERT_EQ(raiderLook.weapon.team, game::TeamId::Enemy);
    game::Unit& raider = *gm._unitCollection.CreateUnit(raiderTier, arena.GetTransform(),
                                                        std::nullopt, std::nullopt, gm);
    game::Unit& recruit =
        *gm._unitCollection.CreateUnit(0, arena.GetTransform(), std::nullopt, std::nullopt, gm);
    raider.SetTeam(game::TeamId::Enemy);
    raider.Flush();
    recruit.Flush();
    // Where the level blade's tip passes: in front of the shoulder, a blade's length out.
    const app::WeaponData& w = raiderLook.weapon;
    const float s = raiderLook.scale;
    recruit.GetTransform().SetLocalPosition({w.offset.x * s, 0, (w.offset.z + w.length) * s});
    for (int i = 0; i < 40; ++i) session.Frame();  // both grown in, standing
    const float full = recruit._currentHitPoints;
    EXPECT_EQ(full, data.unitCollection.units[0].hitPoints);  // the resting blade is raised

    raider._animator->SetTrigger(engine::warrior_anim::kAttack);
    for (int i = 0; i < 40; ++i) session.Frame();
    EXPECT_EQ(recruit._currentHitPoints, full - w.damage);

    // The recruit's own weapon is the player side's: swinging it at the raider does nothing.
    const float raiderFull = raider._currentHitPoints;
    recruit.GetTransform().LookAt(raider.GetTransform().Position());
    recruit._animator->SetTrigger(engine::warrior_anim::kAttack);
    for (int i = 0; i < 40; ++i) session.Frame();
    EXPECT_EQ(raider._currentHitPoints, raiderFull);

    raider._animator->SetTrigger(engine::warrior_anim::kAttack);  // a new swing, a new entry
    for (int i = 0; i < 40; ++i) session.Frame();
    EXPECT_EQ(recruit._currentHitPoints, full - 2 * w.damage);
}

}  // namespace
