#pragma once
// A celebration a popup plays while it is shown: Play when it appears, Stop when it goes away
// or is replaced.

#include "platform/core/component.hpp"

namespace ui {

class AbstractAnimationGUI : public engine::Component {
public:
    virtual void Play() = 0;
    virtual void Stop() = 0;
};

}  // namespace ui
