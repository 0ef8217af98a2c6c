#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "common/game_fixture.hpp"
#include "platform/render/camera.hpp"
#include "ui/damage_numbers.hpp"
#include "ui/interface_point.hpp"

namespace {

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// The world point of the enemy's ground height that shows at a screen point.
glm::vec3 WorldAt(engine::Scene& scene, glm::vec2 screen, float height) {
    const engine::Camera::Ray ray = engine::Camera::Main(scene)->ScreenToWorldRay(screen);
    return ray.origin + ray.direction * ((height - ray.origin.y) / ray.direction.y);
}

// The live rects of the hub's profit texts and the critical numbers showing.
std::vector<engine::InterfaceRect*> Popups(const app::InterfaceObjects& ui) {
    std::vector<engine::InterfaceRect*> out;
    for (engine::Transform* child : ui.root->GetTransform().Children()) {
        engine::SceneObject& o = child->Owner();
        const bool popup = o.Name() == "ProfitText" || o.Name() == "DamageNumber";
        if (popup && o.IsActiveSelf() && !o.IsDestroyPending())
            out.push_back(o.GetComponent<engine::InterfaceRect>());
    }
    return out;
}

// Regression: a kill far up the track stacked its profit text, and a critical hit its number,
// over the level label and the packs line. Mid-field they still show at the kill.
TEST(PopupLayout, KillsFarUpTheTrackKeepTheirNumbersUnderTheTopLabels) {
    const struct {
        const char* where;
        bool underPacksLine;  // else mid-screen
    } kCases[] = {{"on the packs line", true}, {"mid-field", false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.where);
        test::GameScene game;
        const app::InterfaceObjects& ui = game.Built().interface;
        engine::InterfaceRect* level =
            game.levelLabel->Owner().GetComponent<engine::InterfaceRect>();
        engine::InterfaceRect* packs =
            game.counters[static_cast<size_t>(ui::CounterType::PackProgress)]
                ->Owner()
                .GetComponent<engine::InterfaceRect>();
        ASSERT_FALSE(game.Manager().EnemyUnits().empty());
        game::Unit* enemy = game.Manager().EnemyUnits().front().Get();
        ASSERT_NE(enemy, nullptr);

        const glm::vec2 screen = c.underPacksLine ? packs->ScreenRect().Center()
                                                  : glm::vec2(game.scene.GetScreen().Size()) * 0.5f;
        const glm::vec3 at = WorldAt(game.scene, screen, enemy->GetTransform().Position().y);
        enemy->GetTransform().SetPosition(at);
        enemy->GetDamageFromWeapon(1e6f);
        ui.damageNumbers->Show(at, 40);
        std::vector<engine::InterfaceRect*> popups = Popups(ui);
        ASSERT_EQ(popups.size(), 2u);
        std::vector<float> startY;
        for (engine::InterfaceRect* p : popups) startY.push_back(p->GetTransform().Position().y);
        if (!c.underPacksLine) {
            const auto point = ui::WorldToInterfacePoint(game.scene, at, ui.root->GetTransform());
            ASSERT_TRUE(point);
            for (engine::InterfaceRect* p : popups) {
                if (p->Owner().Name() == "DamageNumber") {
                    EXPECT_NEAR(p->AnchoredPosition().y, point->y, 1e-2f) << "left where it hit";
                }
            }
        }

        // Through the whole rise and the damage number's pop, a frame at a time.
        for (int frame = 0; frame < 40; ++frame) {
            for (engine::InterfaceRect* p : popups)
                for (engine::InterfaceRect* top : {level, packs})
                    EXPECT_FALSE(Overlap(p->ScreenRect(), top->ScreenRect()))
                        << p->Owner().Name() << " over " << top->Owner().Name() << ", frame "
                        << frame;
            game.Step();
        }
        for (size_t i = 0; i < popups.size(); ++i)
            EXPECT_GT(popups[i]->GetTransform().Position().y, startY[i] + 50)
                << popups[i]->Owner().Name() << " still rises";
    }
}

}  // namespace
