#pragma once
// Reading and writing the value a tween drives. The target has been checked alive by the caller.

#include "platform/core/random.hpp"
#include "platform/tween/detail/tween_slot.hpp"

namespace engine {

// Takes the start values from the target (and, for a shake, draws its path).
void CaptureStart(TweenSlot& slot, TweenHooks& hooks, Random& random);
// u: share of one loop played, [0, 1); the ease is applied here.
void ApplyProgress(TweenSlot& slot, TweenHooks& hooks, float u);
// Exactly the end values (the start values for a punch or a shake).
void ApplyEnd(TweenSlot& slot, TweenHooks& hooks);
// Exactly the captured start values.
void ApplyStart(TweenSlot& slot, TweenHooks& hooks);

}  // namespace engine
