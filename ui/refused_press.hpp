#pragma once
// A control that cannot act answers a press: it shakes, and a note over it says what is
// missing ("need 20$") for a moment. The sound comes from the sound board.

#include <functional>
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/routine.hpp"
#include "platform/interface/button.hpp"
#include "platform/interface/text_label.hpp"

namespace ui {

class RefusedPress : public engine::ComponentOf<RefusedPress> {
public:
    engine::Ref<engine::Button> _button;   // on this object
    engine::Ref<engine::TextLabel> _note;  // hidden until a refused press; may be absent
    std::function<std::string()> _reason;  // what the control lacks now; empty: nothing to say
    float _noteSeconds = 1.2f;             // how long the note stays
    float _shakeSeconds = 0.3f;
    float _shakeStrength = 14;  // interface units

    void OnCreate() override;
    void OnHidden() override;
    void RemapRefs(const engine::CloneMap& map) override;

    void Answer();

private:
    engine::Routine HideNoteLater();
    engine::RoutineHandle hiding_;
};

}  // namespace ui
