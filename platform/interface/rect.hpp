#pragma once
// Axis-aligned rectangle in 2D (interface layout, screen pixels). min is the bottom-left corner.

#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace engine {

struct Rect {
    glm::vec2 min{0, 0};
    glm::vec2 max{0, 0};

    static Rect FromPositionSize(glm::vec2 position, glm::vec2 size) {
        return {position, position + size};
    }

    glm::vec2 Size() const { return max - min; }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    // Edges included, so a point on a border between two elements hits both.
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    // The point at normalised coordinates (0,0 bottom left, 1,1 top right).
    glm::vec2 PointAt(glm::vec2 normalised) const { return min + Size() * normalised; }

    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
