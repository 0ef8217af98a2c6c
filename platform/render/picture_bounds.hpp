#pragma once
// A box around everything drawn on its object and below it, in the object's own space, holding
// every pose those meshes take. While the box cannot reach the picture, none of those meshes is
// listed: most of a large crowd stands outside the view, and listing a figure's meshes places
// every limb of it.

#include <glm/mat4x4.hpp>

#include "platform/core/component.hpp"
#include "platform/render/clip_box.hpp"

namespace engine {

class PictureBounds final : public ComponentOf<PictureBounds> {
public:
    PictureBounds() = default;
    explicit PictureBounds(const ClipBox& box) : box_(box) {}
    bool InPicture() const override { return true; }

    const ClipBox& Box() const { return box_; }
    // Whether the box lies wholly outside what `viewProjection` shows.
    bool OutsideView(const glm::mat4& viewProjection) const;

private:
    ClipBox box_;
};

// Walks the picture list in scene order and tells which components are left out of the frame:
// every PictureBounds (it draws nothing itself), the meshes and figures below one outside the
// view, and the meshes below a figure (FigureRenderer), which draws them itself. Without a view
// only the last.
class PictureCull {
public:
    PictureCull() = default;
    explicit PictureCull(const glm::mat4& viewProjection)
        : viewProjection_(viewProjection), inView_(true) {}
    bool LeavesOut(const Component& component);

private:
    glm::mat4 viewProjection_{1.0f};
    bool inView_ = false;
    // The object of the last bounds found outside the view, and of the last figure; what
    // follows them in scene order is below them until something is not.
    const SceneObject* hidden_ = nullptr;
    const SceneObject* figure_ = nullptr;
};

}  // namespace engine
