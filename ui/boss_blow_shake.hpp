#pragma once
// A boss's blow lands with a light, short shake of the camera (the camera shaker's, so a shake
// under way, a boss's or a full-crowd tap's, is left to finish).

#include "game/units/strike.hpp"
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace game {
class GameManager;
}

namespace ui {

class BossBlowShake : public engine::ComponentOf<BossBlowShake> {
public:
    // Scene values.
    engine::Ref<game::GameManager> _gameManager;  // its strikes; may be absent
    float _duration{};  // seconds of the shake, before the camera's 0.1 s return; 0: none
    float _power{};     // world units at its start, fading to nothing

    void OnCreate() override;
    void RemapRefs(const engine::CloneMap& map) override;

private:
    void OnStrike(const game::Strike& strike);
};

}  // namespace ui
