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
    const bool slow = *middle > kSlowFrame;
    window_.clear();
    windowSeconds_ = 0;
    if (!slow) return false;
    ++step_;
    return true;
}

}  // namespace app
