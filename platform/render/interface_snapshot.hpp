#pragma once

#include <string>
#include <vector>

#include "platform/render/render_list.hpp"

namespace engine {

// The interface as it was last drawn into a kept layer: tells whether a new frame's list would
// draw anything else. It compares everything that reaches the picture (every quad, text, their
// order and bytes, and the picture's size) instead of trusting the interface to report its
// changes, so no change can be missed: a stale number on screen is worse than a redraw.
class InterfaceSnapshot {
public:
    // True when `list`'s interface or the picture size differs from the one taken last (or none
    // was taken); the new one is kept either way.
    bool Take(const RenderList& list, int pictureWidth, int pictureHeight);
    // The next Take reports a change whatever it is given.
    void Forget() { taken_ = false; }

private:
    bool taken_ = false;
    int width_ = 0, height_ = 0;
    std::vector<UiQuad> quads_;
    std::vector<UiText> texts_;
    std::vector<UiEntry> ui_;
    std::string textBytes_;
};

}  // namespace engine
