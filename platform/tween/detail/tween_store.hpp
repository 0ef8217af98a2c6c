#pragma once
// The records of one Tweens, kept out of tweens.hpp so that its users parse only the handles.

#include "platform/tween/detail/tween_pool.hpp"
#include "platform/tween/detail/tween_slot.hpp"

namespace engine {

struct TweenStore {
    TweenPool<TweenSlot> tweens;
    TweenPool<TweenHooks> hooks;  // same indices as tweens
    TweenPool<SequenceSlot, 64> sequences;
};

}  // namespace engine
