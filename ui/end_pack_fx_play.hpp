#pragma once
// Plays the particle effect on its own object each time the game manager's pack is cleared.

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/particles/particle_effect.hpp"

namespace game {
class GameManager;
}

namespace ui {

class EndPackFXPlay : public engine::ComponentOf<EndPackFXPlay> {
public:
    engine::Ref<game::GameManager> _gameManager;  // scene value; may be absent

    void OnCreate() override;
    void OnFirstActive() override;
    void OnDestroyed() override;
    void RemapRefs(const engine::CloneMap& map) override;

private:
    void OnEndPack();

    engine::Ref<engine::ParticleEffect> _particle;  // on the same object; may be absent
    engine::Ref<game::GameManager> _listenedTo;     // the manager subscribed to
};

}  // namespace ui
