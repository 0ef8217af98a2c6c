#pragma once
// Keeps a control deaf for a moment each time it comes on screen: a result window appears under
// a finger still tapping the field, and a tap meant for the fight must not close it. Needs a
// fade group on the same object, which it switches; the control keeps its usable look.

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/routine.hpp"
#include "platform/interface/fade_group.hpp"

namespace ui {

class PressGuard : public engine::ComponentOf<PressGuard> {
public:
    float _delay = 0;  // real seconds from being shown to taking a press
    engine::Ref<engine::FadeGroup> _group;

    bool IsGuarding() const;

    void OnShown() override;
    void OnHidden() override;
    void RemapRefs(const engine::CloneMap& map) override { _group.Remap(map); }

private:
    engine::Routine OpenLater();
    engine::RoutineHandle opening_;
};

}  // namespace ui
