#include "ui/win_screen.hpp"

namespace ui {

void WinScreen::OnShown() {
    for (const engine::Ref<ScalePunch>& punch : _scalePunch)
        if (ScalePunch* p = punch.Get()) p->PunchScale();
}

void WinScreen::RemapRefs(const engine::CloneMap& map) {
    for (engine::Ref<ScalePunch>& punch : _scalePunch) punch.Remap(map);
}

}  // namespace ui
