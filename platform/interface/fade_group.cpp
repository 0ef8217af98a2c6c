/*
 * Folds the opacity and input switches of fade groups into one effect, one object at a time or
 * from an object up through all its parents.
 */
#include "platform/interface/fade_group.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.hpp"
#include "platform/interface/interface_part.hpp"

namespace engine {

void FadeGroup::SetAlpha(float alpha) {
    // NaN would pass through std::clamp unchanged, so it becomes 0 first.
    alpha_ = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f);
}

FadeGroup::Effect FadeGroup::Effect::Under(const SceneObject& object) const {
    Effect e = *this;
    for (const auto& c : object.Components())
        if (InterfacePartsOf(*c) & kPartFadeGroup) e = e.With(static_cast<const FadeGroup&>(*c));
    return e;
}

FadeGroup::Effect FadeGroup::EffectOn(const SceneObject* object) {
    Effect e;
    for (; object; object = object->Parent()) e = e.Under(*object);
    return e;
}

}  // namespace engine
