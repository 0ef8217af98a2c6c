/*
 * Clones unit templates under the two piles' roots and starts each clone's animation. The
 * templates are first sorted into common ones and bosses, then a single running index decides
 * side, template, slot, state and phase. Nothing is random, so the same templates and count give
 * the same arrangement.
 */
#include "tools/bench_setup/bench_crowd.hpp"

#include <algorithm>

#include "game/units/unit.hpp"
#include "platform/animation/animator.hpp"
#include "platform/core/scene.hpp"
#include "utils/spiral_slot.hpp"

namespace app {

int SpawnBenchCrowd(GameSession& session, int count) {
    engine::Scene& scene = session.GetScene();
    const AssembledScene& objects = session.Objects();
    // Like the game's crowds: common warriors of every tier, a boss now and then.
    std::vector<engine::SceneObject*> templates, bosses;
    for (const auto& t : objects.unitTemplates) {
        if (!t) continue;
        // A template without a Unit component counts as a common one.
        const auto* unit = t->GetComponent<game::Unit>();
        (unit && unit->IsBoss() ? bosses : templates).push_back(t.Get());
    }
    // With bosses alone, they fill the common places too.
    if (templates.empty()) templates = bosses;
    engine::Transform* roots[2] = {objects.playerPile ? objects.playerPile->UnitsRoot() : nullptr,
                                   objects.enemyPile ? objects.enemyPile->UnitsRoot() : nullptr};
    if (templates.empty() || !roots[0] || !roots[1]) return 0;

    // The crowd is wider than a pile: the spiral is spread so warriors do not stand inside
    // one another.
    constexpr float kSpacing = 0.16f;
    constexpr int kBossEvery = 50;
    int made = 0;
    for (int i = 0; i < count; ++i) {
        engine::SceneObject& root = roots[i % 2]->Owner();
        // True for i = 49, 99, 149 and so on. These are odd, so each boss lands under the enemy
        // pile's root.
        const bool boss = !bosses.empty() && i % kBossEvery == kBossEvery - 1;
        // i / 2 gives both warriors of a pair the same tier, so the sides match apart from the
        // bosses: with three templates, 6 and 7 both take template 0.
        engine::SceneObject& original = boss ? *bosses[(i / kBossEvery) % bosses.size()]
                                             : *templates[(i / 2) % templates.size()];
        engine::SceneObject& unit = scene.Clone(original, &root);
        // Slots are counted per side: 0 and 1 both take slot 0, each under its own root.
        unit.GetTransform().SetLocalPosition(utils::SpiralSlot(i / 2, kSpacing));
        unit.GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
        if (auto* animator = unit.GetComponent<engine::Animator>()) {
            // 17 shares no factor with the 4 states, so a state and phase pair comes back only
            // after 68 warriors. Even indices run or swing and odd ones walk or idle, which splits
            // the states by side.
            const float phase = static_cast<float>(i % 17) / 17.0f;
            switch (i % 4) {
                case 0:
                    animator->Play(engine::warrior_anim::kRunState, 0, phase);
                    animator->SetBool(engine::warrior_anim::kRun, true);
                    break;
                case 1:
                    animator->Play(engine::warrior_anim::kWalkState, 0, phase);
                    animator->SetBool(engine::warrior_anim::kWalk, true);
                    break;
                case 2:
                    animator->Play(engine::warrior_anim::kAttackState, 0, phase);
                    break;
                default:
                    animator->Play(engine::warrior_anim::kIdleState, 0, phase);
                    break;
            }
        }
        ++made;
    }
    return made;
}

}  // namespace app
