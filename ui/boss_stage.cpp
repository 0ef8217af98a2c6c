/*
 * Looks up the first living boss among the manager's enemy units afresh each frame and drives the
 * banner, horn and health bar from it. A boss other than the last one announced sets off banner
 * and horn, even before fighting begins. The bar waits for a fight in which the manager is not
 * moving.
 */
#include "ui/boss_stage.hpp"

#include <algorithm>

#include "game/flow/game_manager.hpp"
#include "game/units/unit.hpp"
#include "platform/core/scene_object.hpp"
#include "ui/sound_board.hpp"

namespace ui {
namespace {

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    engine::SceneObject* o = object.Get();
    if (o && o->IsActiveSelf() != shown) o->SetActive(shown);
}

}  // namespace

void BossStage::OnFrame() {
    const game::GameManager* gm = _gameManager.Get();
    game::Unit* boss = nullptr;
    if (gm) {
        for (const engine::Ref<game::Unit>& ref : gm->EnemyUnits())
            if (game::Unit* unit = ref.Get(); unit && unit->IsBoss() && !unit->IsDead()) {
                boss = unit;
                break;
            }
    }
    if (boss && boss != announced_.Get()) {
        announced_ = boss;
        Announce();
    }
    // A boss is only ever found through gm, so a non-null boss means gm is non-null too.
    const bool fighting = boss && gm->IsFight() && !gm->IsMoving();
    SetShown(_bar, fighting);
    if (!fighting) return;
    const game::UnitSettings* settings = boss->Settings();
    const float whole = settings ? settings->_hitPoints : 0;
    // 30 of 120 hit points fill 0.25 of the bar; missing settings or a zero maximum leave it
    // empty.
    if (engine::InterfaceImage* fill = _fill.Get())
        fill->SetFillAmount(whole > 0 ? std::clamp(boss->_currentHitPoints / whole, 0.0f, 1.0f)
                                      : 0.0f);
}

void BossStage::Announce() {
    SetShown(_banner, false);  // shown again: its entrance plays anew
    SetShown(_banner, true);
    // A hide still pending from an earlier boss would cut this banner short.
    hiding_.Stop();
    hiding_ = StartRoutine(HideBannerLater());
    if (SoundBoard* sound = _soundBoard.Get()) sound->Play(SoundEffect::BossComing);
}

engine::Routine BossStage::HideBannerLater() {
    co_await engine::WaitSeconds{_bannerSeconds};
    SetShown(_banner, false);
}

void BossStage::RemapRefs(const engine::CloneMap& map) {
    _gameManager.Remap(map);
    _banner.Remap(map);
    _bar.Remap(map);
    _fill.Remap(map);
    _soundBoard.Remap(map);
    announced_.Remap(map);
}

}  // namespace ui
