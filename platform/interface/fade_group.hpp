#pragma once
// Opacity and input switches for an object and everything below it. Nested groups multiply
// their opacity; one group that is not interactable makes every button below it unclickable;
// one that does not block input takes everything below it out of pointer hits (they neither
// count as "over the interface" nor hide what lies beneath them).

#include "platform/core/component.hpp"

namespace engine {

class FadeGroup : public ComponentOf<FadeGroup> {
public:
    std::uint8_t InterfaceParts() const override;  // in interface_part.cpp
    // In [0, 1] (tweens may overshoot; the value is clamped).
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha);
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    bool BlocksInput() const { return blocksInput_; }
    void SetBlocksInput(bool blocks) { blocksInput_ = blocks; }

    // What the groups of an object and all its parents add up to.
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksInput = true;

        // This effect with the groups of one object applied beneath it.
        Effect Under(const SceneObject& object) const;
        // This effect with one more group applied.
        Effect With(const FadeGroup& group) const {
            return {alpha * group.alpha_, interactable && group.interactable_,
                    blocksInput && group.blocksInput_};
        }
    };
    // Walks from the object up to the top; a null object has no effect.
    static Effect EffectOn(const SceneObject* object);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksInput_ = true;
};

}  // namespace engine
