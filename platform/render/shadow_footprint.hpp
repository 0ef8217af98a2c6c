#pragma once

#include <glm/glm.hpp>

namespace engine {

// Where blob shadows land on screen, so the pass that darkens by them touches only those pixels.
// Blobs are squares on the ground plane; `Add` takes one by its centre (x, z) and half side.
class ShadowFootprint {
public:
    // Pixel rectangle, origin bottom-left; empty when width or height is 0.
    struct Rect {
        int x = 0, y = 0, width = 0, height = 0;
    };

    ShadowFootprint(const glm::mat4& viewProjection, glm::ivec2 viewport, float groundHeight)
        : viewProjection_(viewProjection), viewport_(viewport), groundHeight_(groundHeight) {}

    void Add(glm::vec2 centre, float radius);

    // The smallest pixel rectangle holding every blob, clipped to the viewport. A blob reaching
    // behind the camera makes it the whole viewport.
    Rect Bounds() const;
    // Pixels the blobs cover, overlaps counted again; unbounded (infinity) once a blob reaches
    // behind the camera.
    float Area() const { return area_; }
    // Darkening blob by blob costs their area, weighted by a blob's pixel cost; one pass over the
    // bounds costs its area. Past a handful of blobs, the one pass.
    bool CheaperBlobByBlob() const;

private:
    glm::mat4 viewProjection_;
    glm::ivec2 viewport_;
    float groundHeight_;
    glm::vec2 min_{0.0f}, max_{0.0f};  // pixels
    bool any_ = false, behind_ = false;
    float area_ = 0.0f;
    int count_ = 0;
};

}  // namespace engine
