#include "tools/autoplay/fight_view.hpp"

#include <algorithm>

#include "app/run/warrior_on_screen.hpp"
#include "game/flow/game_manager.hpp"
#include "game/units/unit.hpp"

namespace app {

void SampleFightView(GameSession& session, FightView& view) {
    const AssembledScene& objects = session.Objects();
    const game::GameManager* gm = objects.gameManager.Get();
    const engine::Camera* camera = objects.camera.Get();
    // The fight flag outlasts the last blow by a moment, into the march that brings the next
    // pack from far up the track; nobody fights while the world marches.
    if (!gm || !camera || !gm->IsFight() || gm->IsMoving()) return;
    // The band in top-left reference pixels, as the warriors' places are given.
    const LayoutRect& band = session.Layout().FightBand();
    const float screenHeight = session.Layout().Screen().max.y;
    const float top = screenHeight - band.max.y;
    const float bottom = screenHeight - band.min.y;
    bool inside = true;
    for (const auto* list : {&gm->PlayerUnits(), &gm->EnemyUnits()}) {
        for (const engine::Ref<game::Unit>& ref : *list) {
            const game::Unit* unit = ref.Get();
            if (!unit) continue;
            const WarriorOnScreen placed = PlaceOnScreen(*camera, *unit);
            if (placed.feet.y > bottom || placed.feet.y - placed.height < top) inside = false;
            view.minHeight =
                view.fighters ? std::min<double>(view.minHeight, placed.height) : placed.height;
            view.heightSum += placed.height;
            ++view.fighters;
        }
    }
    ++view.fightFrames;
    if (inside) ++view.inBand;
}

Json FightViewJson(const FightView& view) {
    return {{"fight_frames", view.fightFrames},
            {"in_band", view.inBand},
            {"share", view.Share()},
            {"mean_height", view.MeanHeight()},
            {"min_height", view.minHeight}};
}

}  // namespace app
