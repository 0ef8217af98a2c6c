#include "platform/render/clip_box.hpp"

#include <cmath>
#include <initializer_list>

#include <glm/vec4.hpp>

namespace engine {

bool ClipBox::OutsideClip(const glm::mat4& clip) const {
    // Corners are centre +- each half axis; the clip transform is linear in them, so a plane's
    // largest value over the corners is its value at the centre plus the axes' absolute parts.
    const glm::vec4 c = clip * glm::vec4(centre, 1.0f);
    const glm::vec4 axes[3] = {clip[0] * half.x, clip[1] * half.y, clip[2] * half.z};
    // Planes of the clip volume as w + s * coordinate >= 0, for x, y, z and both signs.
    for (int coordinate = 0; coordinate < 3; ++coordinate) {
        for (float s : {1.0f, -1.0f}) {
            float reach = c.w + s * c[coordinate];
            for (const glm::vec4& a : axes) reach += std::abs(a.w + s * a[coordinate]);
            if (reach < 0.0f) return true;
        }
    }
    return false;
}

}  // namespace engine
