#include "game/units/randomize_animation_offset.hpp"

#include "platform/animation/animator.hpp"
#include "platform/core/random.hpp"
#include "platform/core/scene.hpp"

namespace game {

void RandomizeAnimationOffset::OnStateEnter(engine::Animator& animator,
                                            const engine::StateInfo& entered, int layer) {
    if (_hasRandomized) return;
    // Set first: the restart below enters the state again and must find the hook spent.
    _hasRandomized = true;
    const float t = animator.GetScene().EffectsRandom().Range(0.0f, 1.0f);
    animator.Play(entered.fullPathHash, layer, t);
}

}  // namespace game
