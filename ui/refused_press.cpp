#include "ui/refused_press.hpp"

#include <glm/vec3.hpp>

#include "platform/core/scene.hpp"
#include "platform/tween/tweens.hpp"

namespace ui {

void RefusedPress::OnCreate() {
    if (engine::Button* button = _button.Get())
        button->AddRefusedListener([self = engine::Ref<RefusedPress>(this)] {
            if (RefusedPress* r = self.Get()) r->Answer();
        });
}

void RefusedPress::Answer() {
    engine::Transform& t = GetTransform();
    engine::Tweens& tweens = GetScene().GetTweens();
    // From its place at rest, so presses in a row never walk it away.
    tweens.CompleteTarget(t);
    // Its own seed: an answer on screen must not draw from the game's random source.
    tweens.ShakePosition(t, _shakeSeconds, glm::vec3(_shakeStrength, 0, 0), 20, 90.0f, true,
                         engine::ShakeRandomness::Full, 1);
    engine::TextLabel* note = _note.Get();
    const std::string reason = _reason ? _reason() : std::string();
    if (!note || reason.empty()) return;
    note->SetText(reason);
    note->Owner().SetActive(true);
    hiding_.Stop();
    hiding_ = StartRoutine(HideNoteLater());
}

void RefusedPress::OnHidden() {
    hiding_.Stop();
    if (engine::TextLabel* note = _note.Get()) note->Owner().SetActive(false);
}

engine::Routine RefusedPress::HideNoteLater() {
    co_await engine::WaitSeconds{_noteSeconds};
    if (engine::TextLabel* note = _note.Get()) note->Owner().SetActive(false);
}

void RefusedPress::RemapRefs(const engine::CloneMap& map) {
    _button.Remap(map);
    _note.Remap(map);
}

}  // namespace ui
