/*
 * Turns a camera's transform, field of view and clip planes into matrices, and converts between
 * world points and screen pixels. Results are computed on each call from the transform and the
 * scene's screen, so there is no cached matrix to refresh. The projection and the screen ray share
 * VerticalFieldOfView, which keeps drawing and picking in agreement. Cameras join the scene's list
 * on attaching, and Main prunes that list before searching it.
 */
#include "platform/render/camera.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/scene.hpp"

namespace engine {

void Camera::OnAttached() {
    GetScene().Cameras().emplace_back(this);
}

Camera* Camera::Main(Scene& scene) {
    auto& cameras = scene.Cameras();
    // Drops empty refs first, so the loop below can dereference each one without a null check.
    std::erase_if(cameras, [](const Ref<Camera>& c) { return !c; });
    for (const Ref<Camera>& ref : cameras) {
        Camera* c = ref.Get();
        if (c->main_ && c->IsActive()) return c;
    }
    return nullptr;
}

bool Camera::SetFieldOfView(float degrees) {
    // Written as a negated range so that NaN is refused too.
    if (!(degrees > 0 && degrees < 180)) return false;
    fov_ = degrees;
    return true;
}

float Camera::VerticalFieldOfView() const {
    const glm::vec2 reference(kReferenceScreen);
    const glm::vec2 screen(GetScene().GetScreen().Size());
    // As wide as the reference or wider: the set angle itself, so the reference screen's
    // picture (and every replay) is the one it always was.
    if (screen.x * reference.y >= reference.x * screen.y) return fov_;
    // The tangent scales, not the angle: 60 degrees on a 9:18 screen gives taller = 1.125 and
    // about 66 degrees.
    const float taller = (reference.x * screen.y) / (reference.y * screen.x);
    return glm::degrees(2 * std::atan(std::tan(glm::radians(fov_) * 0.5f) * taller));
}

bool Camera::SetClipPlanes(float nearClip, float farClip) {
    if (!(nearClip > 0 && nearClip < farClip && std::isfinite(farClip))) return false;
    near_ = nearClip;
    far_ = farClip;
    return true;
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    const glm::quat inverse = glm::conjugate(t.Rotation());
    glm::mat4 view = glm::mat4_cast(inverse);
    // The inverse translation is the negated position turned into camera axes; the conjugate
    // inverts the rotation only while the quaternion has unit length.
    view[3] = glm::vec4(-(inverse * t.Position()), 1);
    return view;
}

glm::mat4 Camera::ProjectionMatrix() const {
    return glm::perspectiveLH_NO(glm::radians(VerticalFieldOfView()),
                                 GetScene().GetScreen().Aspect(), near_, far_);
}

CameraView Camera::View() const {
    return {ViewMatrix(), ProjectionMatrix(), GetTransform().Position()};
}

glm::vec3 Camera::WorldToScreen(glm::vec3 world) const {
    const glm::vec4 eye = ViewMatrix() * glm::vec4(world, 1);
    const glm::vec4 clip = ProjectionMatrix() * eye;
    // On the camera's own plane there is no projection; keep the numbers finite.
    const float w = std::abs(clip.w) < 1e-6f ? std::copysign(1e-6f, clip.w) : clip.w;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    const glm::vec2 screen = (ndc * 0.5f + 0.5f) * glm::vec2(GetScene().GetScreen().Size());
    return {screen, eye.z};
}

Camera::Ray Camera::ScreenToWorldRay(glm::vec2 screen) const {
    const Screen& shown = GetScene().GetScreen();
    const glm::vec2 ndc = screen / glm::vec2(shown.Size()) * 2.0f - 1.0f;
    const float tanHalf = std::tan(glm::radians(VerticalFieldOfView()) * 0.5f);
    const glm::vec3 eyeDir{ndc.x * tanHalf * shown.Aspect(), ndc.y * tanHalf, 1};
    const Transform& t = GetTransform();
    const glm::quat rotation = t.Rotation();
    // eyeDir has z = 1, so scaling it by near_ before normalizing puts the origin on the near
    // plane, even off centre.
    return {t.Position() + rotation * (eyeDir * near_), glm::normalize(rotation * eyeDir)};
}

}  // namespace engine
