#include "app/run/pixel_ratio_chooser.hpp"

#include <algorithm>
#include <iterator>

namespace app {

bool PixelRatioChooser::Frame(double seconds) {
    if (!(seconds > 0) || seconds >= kPause) return false;
    if (step_ + 1 >= static_cast<int>(std::size(kSteps))) return false;
    window_.push_back(seconds);
    windowSeconds_ += seconds;
    if (static_cast<int>(window_.size()) < kWindowFrames || windowSeconds_ < kWindowSeconds)
        return false;
    auto middle = window_.begin() + static_cast<std::ptrdiff_t>(window_.size() / 2);
    std::nth_element(window_.begin(), middle, window_.end());
    const double median = *middle;
    window_.clear();
    windowSeconds_ = 0;
    if (median <= kSlowFrame) return false;
    // A frame's cost goes with its pixels: step as far down as that says is needed. Its fixed
    // costs make the guess hopeful, never too low; a later window steps on if it was.
    const double from = kSteps[step_];
    ++step_;
    while (step_ + 1 < static_cast<int>(std::size(kSteps)) &&
           median * (kSteps[step_] / from) * (kSteps[step_] / from) > kSlowFrame)
        ++step_;
    return true;
}

}  // namespace app
