#pragma once
// Animation state hook: the first time a state carrying it is entered, the state restarts at a
// random point of its cycle, so a crowd of identical warriors does not move in step. Each
// animator has its own instance, so "first time" is per warrior.

#include "platform/animation/state_hook.hpp"

namespace game {

class RandomizeAnimationOffset : public engine::StateHookOf<RandomizeAnimationOffset> {
public:
    void OnStateEnter(engine::Animator& animator, const engine::StateInfo& entered,
                      int layer) override;

private:
    bool _hasRandomized = false;
};

}  // namespace game
