#include "platform/render/shadow_footprint.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

void ShadowFootprint::Add(glm::vec2 centre, float radius) {
    if (behind_) return;
    const glm::vec2 offsets[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    glm::vec2 corners[4];
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 ground = centre + offsets[i] * radius;
        const glm::vec4 clip = viewProjection_ * glm::vec4(ground.x, groundHeight_, ground.y, 1.0f);
        if (!(clip.w > 1e-6f)) {
            // Past the camera plane the projection wraps around: no bounds hold.
            behind_ = true;
            area_ = std::numeric_limits<float>::infinity();
            return;
        }
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        corners[i] = (ndc * 0.5f + 0.5f) * glm::vec2(viewport_);
    }
    float twiceArea = 0.0f;
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 a = corners[i], b = corners[(i + 1) % 4];
        twiceArea += a.x * b.y - b.x * a.y;
        min_ = any_ || i > 0 ? glm::min(min_, a) : a;
        max_ = any_ || i > 0 ? glm::max(max_, a) : a;
    }
    any_ = true;
    ++count_;
    area_ += std::abs(twiceArea) * 0.5f;
}

ShadowFootprint::Rect ShadowFootprint::Bounds() const {
    if (behind_) return {0, 0, viewport_.x, viewport_.y};
    if (!any_) return {};
    const auto clampTo = [](float v, int size) {
        return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(size)));
    };
    // Whole pixels that any part of a blob touches.
    const int x0 = clampTo(std::floor(min_.x), viewport_.x);
    const int y0 = clampTo(std::floor(min_.y), viewport_.y);
    const int x1 = clampTo(std::ceil(max_.x), viewport_.x);
    const int y1 = clampTo(std::ceil(max_.y), viewport_.y);
    return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

bool ShadowFootprint::CheaperBlobByBlob() const {
    // A blob's pixel costs a software rasteriser several of the one pass's: every blob is set up
    // as its own pair of triangles, and overlapping crowds reach the same pixels again and again.
    // Measured at 500 warriors, darkening blob by blob lost even with less area to cover, so
    // it is kept for a handful of blobs.
    constexpr float kBlobPixelCost = 4.0f;
    constexpr int kMostBlobs = 64;
    if (count_ > kMostBlobs) return false;
    const Rect r = Bounds();
    return area_ * kBlobPixelCost < static_cast<float>(r.width) * static_cast<float>(r.height);
}

}  // namespace engine
