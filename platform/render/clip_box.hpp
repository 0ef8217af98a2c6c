#pragma once
// Whether a mesh can reach the picture at all, tested before its instance is drawn: most of a
// large crowd can stand outside the view, and a software rasteriser shades and sets up every
// triangle it is given, seen or not.

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

// A box in a mesh's own space, by its centre and half extents.
struct ClipBox {
    glm::vec3 centre{0.0f};
    glm::vec3 half{0.0f};

    // The box around a set of points (empty: a point at the origin).
    template <class Range, class Position>
    static ClipBox Around(const Range& items, Position position);

    // True when every corner of the box, taken by `clip` (projection * view * model), lies
    // beyond one and the same plane of the clip volume: nothing of what the box holds can be
    // drawn. A box that only might be seen is kept.
    bool OutsideClip(const glm::mat4& clip) const;
};

template <class Range, class Position>
ClipBox ClipBox::Around(const Range& items, Position position) {
    bool first = true;
    glm::vec3 low(0.0f), high(0.0f);
    for (const auto& item : items) {
        const glm::vec3 p = position(item);
        low = first ? p : glm::min(low, p);
        high = first ? p : glm::max(high, p);
        first = false;
    }
    return {(low + high) * 0.5f, (high - low) * 0.5f};
}

}  // namespace engine
