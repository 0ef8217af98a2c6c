#pragma once
// Draws the meshes at and below its object as one figure instance (FigureShape), posed by an
// animator: the frame lists the figure once, and the meshes below it are left out of the list
// (PictureCull), however many limbs carry them.
//
// The pieces keep the colours their meshes had when the figure was made, but for the tint
// mesh, whose colour is read every frame (a warrior's body takes its pile's material).

#include <memory>

#include "platform/animation/animator.hpp"
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/render/figure_shape.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/render_list.hpp"

namespace engine {

class FigureRenderer final : public ComponentOf<FigureRenderer> {
public:
    FigureRenderer() = default;
    bool InPicture() const override { return true; }

    // Makes the shape of the visible meshes at and below `root`, carried by the parts of
    // `animator` (standing at rest, as the animator was handed them), and adds the renderer that
    // draws it to `root`; `tint`, one of those meshes, lends its live colour. Null, adding
    // nothing, where the table cannot say how the figure moves: a part outside `root`, a part
    // hanging from a plain object, a part scaled, more parts or a deeper chain than the table
    // holds, more than one mesh casting a shadow. The meshes then draw on their own.
    static FigureRenderer* Attach(SceneObject& root, Animator& animator, MeshRenderer* tint);

    const FigureShape& Shape() const { return *shape_; }
    // This frame's instance: the root's placement, the animator's pose, the tint, the shadow.
    FigureInstance Instance() const;

    void RemapRefs(const CloneMap& map) override;

private:
    std::shared_ptr<const FigureShape> shape_;
    Ref<Animator> animator_;
    Ref<MeshRenderer> tint_;
};

}  // namespace engine
