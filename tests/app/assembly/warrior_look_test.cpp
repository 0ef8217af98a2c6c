#include "app/assembly/warrior_look.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include "app/assembly/game_session.hpp"
#include "app/scene_file/scene_file.hpp"
#include "game/crowd/unit_pile.hpp"
#include "game/units/health_bar.hpp"
#include "game/units/unit.hpp"
#include "platform/interface/canvas.hpp"
#include "platform/render/figure_renderer.hpp"
#include "platform/render/figure_shape.hpp"
#include "platform/render/mesh_library.hpp"
#include "platform/render/picture_bounds.hpp"
#include "tools/bench_setup/bench_battle.hpp"

namespace {

bool Under(const engine::Transform* t, const engine::SceneObject& root) {
    for (; t; t = t->Parent())
        if (&t->Owner() == &root) return true;
    return false;
}

// The figure's pieces as the renderer poses them (the CPU twin of its vertex shader) against the
// figure's meshes where the scene's transforms place them: the same matrices, colours and shadow.
void ExpectPiecesWhereTheMeshesStand(const engine::FigureRenderer& figure) {
    const engine::FigureInstance instance = figure.Instance();
    std::vector<engine::MeshInstance> pieces;
    engine::AppendPieces(instance, pieces);
    std::vector<engine::MeshRenderer*> meshes;
    figure.Owner().GetComponentsInChildren(meshes, true);
    ASSERT_EQ(pieces.size(), meshes.size());
    int casters = 0;
    for (size_t i = 0; i < meshes.size(); ++i) {
        const engine::MeshInstance mesh = meshes[i]->Instance();
        const engine::MeshInstance& piece = pieces[i];
        for (int column = 0; column < 4; ++column)
            for (int row = 0; row < 4; ++row)
                ASSERT_NEAR(piece.model[column][row], mesh.model[column][row],
                            2e-5f * (1.0f + std::abs(mesh.model[column][row])))
                    << meshes[i]->Owner().Name() << " piece " << i << " [" << column << "][" << row
                    << "]";
        EXPECT_EQ(piece.color, mesh.color) << meshes[i]->Owner().Name();
        EXPECT_EQ(piece.mesh, mesh.mesh);
        EXPECT_EQ(piece.castsShadow, mesh.castsShadow);
        if (!mesh.castsShadow) continue;
        ++casters;
        EXPECT_FLOAT_EQ(instance.shadowRadius, mesh.shadowRadius);
        EXPECT_FLOAT_EQ(instance.shadowAlpha, mesh.color.a);
        EXPECT_LE(glm::distance(instance.shadowOrigin, glm::vec3(mesh.model[3])),
                  2e-5f * (1.0f + glm::length(glm::vec3(mesh.model[3]))));
    }
    EXPECT_EQ(casters, 1);
}

// Every corner of every mesh of the figure, and its shadow, inside the figure's bounds.
void ExpectInsideBounds(const engine::FigureRenderer& figure, const engine::MeshLibrary& library) {
    const auto* bounds = figure.Owner().GetComponent<engine::PictureBounds>();
    ASSERT_NE(bounds, nullptr);
    const glm::mat4 toBounds = glm::inverse(bounds->GetTransform().LocalToWorld());
    const engine::ClipBox& box = bounds->Box();
    auto expectInside = [&](glm::vec3 world, const std::string& what) {
        const glm::vec3 p = glm::vec3(toBounds * glm::vec4(world, 1.0f));
        const glm::vec3 beyond = glm::abs(p - box.centre) - box.half;
        EXPECT_LE(std::max({beyond.x, beyond.y, beyond.z}), 1e-4f) << what;
    };
    std::vector<engine::MeshRenderer*> meshes;
    figure.Owner().GetComponentsInChildren(meshes, true);
    for (const engine::MeshRenderer* mesh : meshes) {
        const engine::MeshInstance instance = mesh->Instance();
        for (const engine::MeshVertex& v : library.Mesh(mesh->Mesh()).vertices)
            expectInside(glm::vec3(instance.model * glm::vec4(v.position, 1.0f)),
                         "a corner of " + mesh->Owner().Name());
    }
    const engine::FigureInstance instance = figure.Instance();
    for (glm::vec3 edge :
         {glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0), glm::vec3(0, 0, 1), glm::vec3(0, 0, -1)})
        expectInside(glm::vec3(instance.shadowOrigin.x, 0, instance.shadowOrigin.z) +
                         edge * instance.shadowRadius,
                     "the shadow");
}

// Every tier is drawn as one figure, and in every state of the warrior's animator, at every
// phase, the renderer's posing puts each piece where the scene puts that mesh, inside the
// figure's bounds.
TEST(WarriorLook, EveryTierIsOneFigurePosedAsTheSceneInEveryState) {
    app::SceneLoad load = app::LoadDefaultScene();
    ASSERT_TRUE(load.Ok());
    app::GameSession session(std::move(*load.data), 5, 1.0f / 60);
    session.Start();
    const engine::AnimatorController states = engine::AnimatorController::Warrior();
    const engine::MeshLibrary library;
    for (const auto& unitTemplate : session.Objects().unitTemplates) {
        SCOPED_TRACE(unitTemplate->Name());
        // Off the origin, turned, at full size (a warrior grows in from nothing).
        engine::SceneObject& unit = session.GetScene().Clone(
            *unitTemplate, {3, 0, -2}, glm::angleAxis(0.5f, glm::vec3(0, 1, 0)));
        unit.GetTransform().SetLocalScale(glm::vec3(1.3f));
        auto* animator = unit.GetComponent<engine::Animator>();
        std::vector<engine::FigureRenderer*> figures;
        unit.GetComponentsInChildren(figures, true);
        ASSERT_EQ(figures.size(), 1u);
        ASSERT_TRUE(animator);
        figures[0]->GetTransform().SetLocalScale(glm::vec3(1.0f));
        // A warrior whose body wears another material: the tint follows it.
        unit.GetComponent<game::Unit>()->_renderer->SetColor({0.2f, 0.9f, 0.3f, 1.0f});
        for (const engine::AnimatorState& state : states.States()) {
            for (float phase : {0.0f, 0.13f, 0.25f, 0.4f, 0.5f, 0.6f, 0.77f, 0.9f, 1.0f}) {
                SCOPED_TRACE(testing::Message() << state.name << " at " << phase);
                ASSERT_TRUE(animator->Play(state.fullPathHash, 0, phase));
                ExpectPiecesWhereTheMeshesStand(*figures[0]);
                ExpectInsideBounds(*figures[0], library);
            }
        }
    }
}

// Through a fought battle (blends between states, hurt warriors shrinking, the fallen), every
// figure's pieces stand where the scene puts its meshes.
TEST(WarriorLook, FiguresArePosedAsTheSceneThroughAFight) {
    constexpr int kSide = 12;
    app::SceneLoad load = app::LoadBenchBattle(kSide);
    ASSERT_TRUE(load.Ok());
    app::GameSession session(std::move(*load.data), 1, 1.0f / 60);
    session.Start();
    const app::BenchBattle battle(session, kSide);
    int checked = 0;
    for (int frame = 0; frame < 600 && !battle.Over(); ++frame) {
        session.Frame();
        session.GetScene().ForEachInPicture([&](engine::Component& c) {
            const auto* figure = dynamic_cast<const engine::FigureRenderer*>(&c);
            if (!figure) return;
            SCOPED_TRACE(testing::Message() << "frame " << frame);
            ExpectPiecesWhereTheMeshesStand(*figure);
            ++checked;
        });
        if (testing::Test::HasFatalFailure()) return;
    }
    EXPECT_GT(checked, 2 * kSide * 20);
}

// Every tier's figure is posed by its own animator, tinted through the unit's renderer, and a
// boss wears the crown; clones pose their own parts, not the template's.
TEST(WarriorLook, EveryTierIsPosedTintedAndClonedWhole) {
    app::SceneLoad load = app::LoadDefaultScene();
    ASSERT_TRUE(load.Ok());
    const app::SceneData data = *load.data;
    app::GameSession session(std::move(*load.data), 5, 1.0f / 60);
    using Part = engine::Animator::Part;
    const auto& templates = session.Objects().unitTemplates;
    ASSERT_EQ(templates.size(), data.unitCollection.units.size());
    for (size_t tier = 0; tier < templates.size(); ++tier) {
        SCOPED_TRACE(tier);
        const engine::SceneObject& unit = *templates[tier];
        const auto* animator = unit.GetComponent<engine::Animator>();
        const auto* warrior = unit.GetComponent<game::Unit>();
        ASSERT_TRUE(animator && warrior);
        for (Part part : {Part::Body, Part::LeftLeg, Part::RightLeg, Part::LeftArm, Part::Weapon})
            EXPECT_TRUE(Under(animator->GetPart(part), unit)) << static_cast<int>(part);
        ASSERT_TRUE(warrior->_renderer);
        EXPECT_TRUE(Under(&warrior->_renderer->GetTransform(), unit));
        EXPECT_GT(warrior->_renderer->ShadowRadius(), 0);

        std::vector<engine::MeshRenderer*> meshes;
        unit.GetComponentsInChildren(meshes, true);
        int crowns = 0;
        for (const auto* m : meshes) crowns += m->Mesh() == engine::MeshId::Crown;
        EXPECT_EQ(crowns, data.unitCollection.units[tier].unitTemplate.isBoss ? 1 : 0);

        // The weapon's trigger is at the tip the figure draws: `length` up the pivot.
        const engine::Transform* weapon = animator->GetPart(Part::Weapon);
        ASSERT_EQ(weapon->ChildCount(), 1u);
        EXPECT_FLOAT_EQ(weapon->Child(0)->LocalPosition().y,
                        data.unitCollection.units[tier].unitTemplate.weapon.length);

        engine::SceneObject& clone = session.GetScene().Clone(unit);
        const auto* cloned = clone.GetComponent<engine::Animator>();
        for (Part part : {Part::Body, Part::LeftLeg, Part::RightLeg, Part::LeftArm, Part::Weapon})
            EXPECT_TRUE(Under(cloned->GetPart(part), clone)) << static_cast<int>(part);
        EXPECT_TRUE(Under(&clone.GetComponent<game::Unit>()->_renderer->GetTransform(), clone));
    }
}

// A warrior on the field carries a bar of its own, in world space over its head: it follows
// that warrior's hit points and shrinks that warrior's figure, not the template's.
TEST(WarriorLook, EveryWarriorShowsItsOwnHealthBar) {
    app::SceneLoad load = app::LoadDefaultScene();
    ASSERT_TRUE(load.Ok());
    app::GameSession session(std::move(*load.data), 5, 1.0f / 60);
    session.Start();
    session.Frame();
    game::Unit* unit = session.Objects().playerPile->GetTopUnit();
    ASSERT_NE(unit, nullptr);
    std::vector<game::HealthBar*> bars;
    unit->Owner().GetComponentsInChildren(bars, true);
    ASSERT_EQ(bars.size(), 1u);
    game::HealthBar& bar = *bars[0];
    EXPECT_EQ(bar._unit.Get(), unit);
    ASSERT_TRUE(bar._unitScaler && bar._fillerImage);
    EXPECT_TRUE(Under(&bar._unitScaler->GetTransform(), unit->Owner()));
    const auto* canvas = bar.Owner().GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->Space(), engine::CanvasSpace::World);
    EXPECT_GT(bar.GetTransform().LocalPosition().y, 0.3f) << "above the head";

    ASSERT_TRUE(bar._hurtView);
    EXPECT_FALSE(bar._hurtView->IsActiveInHierarchy()) << "no bar at full health";

    const float figure = bar._unitScaler->GetTransform().LocalScale().x;
    unit->_currentHitPoints *= 0.5f;
    session.Frame();
    EXPECT_TRUE(bar._hurtView->IsActiveInHierarchy());
    const glm::vec4 fill = bar._fillerImage->Color();
    EXPECT_GT(fill.g, fill.r) << "the player's bar is green";
    EXPECT_FLOAT_EQ(bar._fillerImage->FillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(bar._unitScaler->GetTransform().LocalScale().x, 0.75f * figure);
}

// At 540 x 960 a tier must be told from any other of its side by the body alone: the default
// scene's body colours of each side stand well apart, and every tier a side fields has one.
TEST(WarriorLook, TierBodyColoursOfASideStandApart) {
    app::SceneLoad load = app::LoadDefaultScene();
    ASSERT_TRUE(load.Ok());
    const app::SceneData& data = *load.data;
    constexpr float kMinDistance = 0.25f;  // in RGB, each channel 0 to 1
    struct Side {
        const char* name;
        const std::vector<glm::vec4>& colors;
        size_t tiers;
    };
    const Side sides[] = {{"player", data.playerPile.tierColors, 4},
                          {"enemy", data.enemyPile.tierColors, data.unitCollection.units.size()}};
    for (const Side& side : sides) {
        SCOPED_TRACE(side.name);
        ASSERT_GE(side.colors.size(), side.tiers);
        for (size_t a = 0; a < side.tiers; ++a) {
            if (data.unitCollection.units[a].unitTemplate.isBoss) continue;  // bosses keep theirs
            for (size_t b = a + 1; b < side.tiers; ++b) {
                if (data.unitCollection.units[b].unitTemplate.isBoss) continue;
                EXPECT_GE(glm::distance(glm::vec3(side.colors[a]), glm::vec3(side.colors[b])),
                          kMinDistance)
                    << "tiers " << a << " and " << b;
            }
        }
    }
}

// A figure's bounds hold every mesh of it, and its shadow, in every pose a fight gives (walking,
// striking, falling), so leaving out figures whose bounds are out of view never cuts off a limb.
TEST(WarriorLook, FigureBoundsHoldEveryPoseOfAFight) {
    constexpr int kSide = 20;
    app::SceneLoad load = app::LoadBenchBattle(kSide);
    ASSERT_TRUE(load.Ok());
    app::GameSession session(std::move(*load.data), 1, 1.0f / 60);
    session.Start();
    const app::BenchBattle battle(session, kSide);
    const engine::MeshLibrary library;
    int checked = 0;
    for (int frame = 0; frame < 900 && !battle.Over(); ++frame) {
        session.Frame();
        const engine::PictureBounds* bounds = nullptr;
        glm::mat4 toBounds(1.0f);
        session.GetScene().ForEachInPicture([&](engine::Component& c) {
            if (const auto* b = dynamic_cast<const engine::PictureBounds*>(&c)) {
                const glm::mat4 world = b->GetTransform().LocalToWorld();
                // A warrior shrunk to nothing (just made, or gone) has no space of its own.
                bounds = std::abs(glm::determinant(world)) > 1e-9f ? b : nullptr;
                if (bounds) toBounds = glm::inverse(world);
                return;
            }
            const auto* mesh = dynamic_cast<const engine::MeshRenderer*>(&c);
            if (!mesh || !bounds || !Under(&mesh->GetTransform(), bounds->Owner())) return;
            const engine::ClipBox& box = bounds->Box();
            auto expectInside = [&](glm::vec3 world, const char* what) {
                const glm::vec3 p = glm::vec3(toBounds * glm::vec4(world, 1.0f));
                const glm::vec3 beyond = glm::abs(p - box.centre) - box.half;
                ASSERT_LE(std::max({beyond.x, beyond.y, beyond.z}), 1e-4f)
                    << what << " of " << mesh->Owner().Name() << " in frame " << frame;
            };
            const glm::mat4 model = mesh->Instance().model;
            for (const engine::MeshVertex& v : library.Mesh(mesh->Mesh()).vertices)
                expectInside(glm::vec3(model * glm::vec4(v.position, 1.0f)), "a corner");
            if (const float r = mesh->ShadowRadius(); r > 0) {
                const glm::vec3 under(model[3].x, 0.0f, model[3].z);
                for (glm::vec3 edge : {glm::vec3(r, 0, 0), glm::vec3(-r, 0, 0), glm::vec3(0, 0, r),
                                       glm::vec3(0, 0, -r)})
                    expectInside(under + edge, "the shadow");
            }
            ++checked;
        });
    }
    EXPECT_GT(checked, 2 * kSide * 100);
}

}  // namespace
