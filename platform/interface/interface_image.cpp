#include "platform/interface/interface_image.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

void InterfaceImage::SetFillAmount(float fill) {
    // Computed ratios (health / max) can be NaN; an empty bar beats a garbage one.
    fill_ = std::isnan(fill) ? 0.0f : std::clamp(fill, 0.0f, 1.0f);
}

}  // namespace engine
