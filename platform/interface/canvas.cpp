/*
 * Fits interface roots to the screen with one uniform scale, or maps a world-space canvas to
 * pixels for a given camera. The scale settings call Refresh, which divides the interface area by
 * ScaleFactor and stores size, scale and transform together. LocalRect and the fallback in
 * ScaleFactor read those stored values, so an empty area leaves the last layout standing.
 */
#include "platform/interface/canvas.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/scene.hpp"
#include "platform/interface/event_system.hpp"
#include "platform/interface/interface_rect.hpp"
#include "platform/render/camera.hpp"

namespace engine {
namespace {

bool Positive(glm::vec2 v) {
    return v.x > 0 && v.y > 0 && std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

bool Canvas::SetReferenceResolution(glm::vec2 r) {
    if (!Positive(r)) return false;
    reference_ = r;
    Refresh();
    return true;
}

void Canvas::SetMatchWidthOrHeight(float m) {
    match_ = std::clamp(m, 0.0f, 1.0f);
    Refresh();
}

glm::vec2 Canvas::ScreenSize(const Scene& scene) {
    return glm::vec2(scene.GetScreen().Size());
}

void Canvas::SetInterfaceArea(Scene& scene, const Rect& area) {
    if (!Positive(area.Size())) return;
    scene.GetScreen().SetInterfaceArea(area.min, area.max);
}

Rect Canvas::InterfaceArea(const Scene& scene) {
    const Screen& screen = scene.GetScreen();
    if (screen.HasInterfaceArea()) return {screen.InterfaceMin(), screen.InterfaceMax()};
    return {{0, 0}, ScreenSize(scene)};
}

float Canvas::ScaleFactor() const {
    const glm::vec2 screen = InterfaceArea(GetScene()).Size();
    if (!Positive(screen)) return appliedScale_;
    // Blending logarithms makes the mix geometric: a 2160 x 1920 area against 1080 x 1920 has
    // ratios 2 and 1, so match 0 gives 2, match 1 gives 1 and match 0.5 gives about 1.41.
    const float byWidth = std::log(screen.x / reference_.x);
    const float byHeight = std::log(screen.y / reference_.y);
    return std::exp(byWidth + (byHeight - byWidth) * match_);
}

Rect Canvas::LocalRect() const {
    if (space_ == CanvasSpace::World) return {-0.5f * worldSize_, 0.5f * worldSize_};
    return {{0, 0}, appliedSize_};
}

bool Canvas::SetWorldSize(glm::vec2 size) {
    if (!Positive(size)) return false;
    worldSize_ = size;
    return true;
}

std::optional<glm::mat4> Canvas::WorldToScreenPixels(const Camera& camera) const {
    const Transform& t = GetTransform();
    const glm::vec3 origin = camera.WorldToScreen(t.Position());
    // The negated test turns away a NaN depth too.
    if (!(origin.z > camera.NearClip())) return std::nullopt;
    // Screen height over the height the camera sees at that depth: 60 degrees at depth 10 covers
    // about 11.55 units, so 1920 pixels give about 166 per unit.
    const float pixelsPerUnit =
        ScreenSize(GetScene()).y /
        (2 * origin.z * std::tan(glm::radians(camera.VerticalFieldOfView()) * 0.5f));
    // Canvas units to pixels about the projected origin, then undo the canvas's own placement.
    glm::mat4 toScreen = glm::translate(glm::mat4(1), glm::vec3(glm::vec2(origin), 0));
    // WorldToLocal strips the canvas's rotation and scale. The scale is put back here, from x
    // alone; the rotation stays out, so the canvas faces the screen.
    toScreen = glm::scale(toScreen, glm::vec3(pixelsPerUnit * t.LossyScale().x));
    return toScreen * t.WorldToLocal();
}

void Canvas::Refresh() {
    if (space_ == CanvasSpace::World) return;
    Transform& t = GetTransform();
    const Rect area = InterfaceArea(GetScene());
    if (!Positive(area.Size())) return;
    const float scale = ScaleFactor();
    const glm::vec2 size = area.Size() / scale;
    const glm::vec3 corner(area.min, 0);
    const bool resized = size != appliedSize_;
    if (!resized && scale == appliedScale_ && t.Position() == corner &&
        t.LocalScale() == glm::vec3(scale) && t.LocalRotation() == glm::quat(1, 0, 0, 0))
        return;
    auto apply = [&] {
        appliedSize_ = size;
        appliedScale_ = scale;
        t.SetLocalScale(glm::vec3(scale));
        t.SetLocalRotation(glm::quat(1, 0, 0, 0));
        t.SetPosition(corner);
    };
    // A new size moves the rect that anchors refer to, so the update is handed over as a callback;
    // a change of scale or corner alone leaves LocalRect as it was.
    if (resized) {
        InterfaceRect::KeepAnchoredBelow(Owner(), apply);
    } else {
        apply();
    }
}

void Canvas::OnShown() {
    Refresh();
    GetScene().Events().AddCanvas(*this);
}

void Canvas::OnHidden() {
    GetScene().Events().RemoveCanvas(*this);
}

}  // namespace engine
