#pragma once
// A boss's arrival is staged: "BOSS" across the screen and a horn when a pack brings one, and
// its health on a bar at the top of the screen while it fights.

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/routine.hpp"
#include "platform/interface/interface_image.hpp"

namespace game {
class GameManager;
class Unit;
}  // namespace game

namespace ui {

class SoundBoard;

class BossStage : public engine::ComponentOf<BossStage> {
public:
    engine::Ref<game::GameManager> _gameManager;
    engine::Ref<engine::SceneObject> _banner;   // shown for _bannerSeconds on arrival
    engine::Ref<engine::SceneObject> _bar;      // shown while a boss fights
    engine::Ref<engine::InterfaceImage> _fill;  // the boss's share of its hit points
    engine::Ref<SoundBoard> _soundBoard;        // may be absent
    float _bannerSeconds = 1.5f;

    void OnFrame() override;
    void RemapRefs(const engine::CloneMap& map) override;

private:
    void Announce();
    engine::Routine HideBannerLater();

    engine::Ref<game::Unit> announced_;  // the boss last announced; a new one is announced anew
    engine::RoutineHandle hiding_;
};

}  // namespace ui
