#include "ui/press_guard.hpp"

#include "platform/core/scene.hpp"

namespace ui {

bool PressGuard::IsGuarding() const {
    const engine::FadeGroup* group = _group.Get();
    return group && !group->Interactable();
}

void PressGuard::OnShown() {
    engine::FadeGroup* group = _group.Get();
    if (!group) return;
    opening_.Stop();
    group->SetInteractable(_delay <= 0);
    if (_delay > 0) opening_ = StartRoutine(OpenLater());
}

void PressGuard::OnHidden() {
    opening_.Stop();
}

engine::Routine PressGuard::OpenLater() {
    // Counted in unscaled frame time: a window may show while the game is slowed or paused.
    float waited = 0;
    co_await engine::WaitUntil{[this, &waited] {
        waited += GetScene().GetTime().UnscaledDeltaTime();
        return waited >= _delay;
    }};
    if (engine::FadeGroup* group = _group.Get()) group->SetInteractable(true);
}

}  // namespace ui
