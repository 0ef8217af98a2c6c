#pragma once

#include "platform/core/ref.hpp"
#include "platform/interface/text_label.hpp"
#include "ui/counter_type.hpp"

namespace ui {

// One counter label of the interface, set up in the scene. Several records may share a type:
// they all show the same text.
struct CounterText {
    CounterType Type = CounterType::Money;
    engine::Ref<engine::TextLabel> Text;  // may be absent (then nothing is written)
};

}  // namespace ui
