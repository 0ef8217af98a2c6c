#pragma once
// Perspective camera. Left-handed like the world: the camera looks along its transform's
// forward (+z), y up. The view ignores the transform's scale; the aspect comes from the size of
// its scene's screen (platform/core/screen.hpp).
//
// The field of view is set for the 9:16 reference screen. A taller screen keeps its horizontal
// angle and sees more above and below (the track keeps its width on screen); a wider one keeps
// the vertical angle and sees more to the sides.
//
// Screen points are pixels, origin bottom left, as input reports them.

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/component.hpp"
#include "platform/core/screen.hpp"
#include "platform/render/render_list.hpp"

namespace engine {

class Camera : public ComponentOf<Camera> {
public:
    // Until the window reports its size, and in headless runs.
    static constexpr glm::ivec2 kReferenceScreen = Screen::kReference;

    struct Ray {
        glm::vec3 origin;     // on the near plane
        glm::vec3 direction;  // unit length
    };

    // The first camera flagged main whose object is active in that scene, in creation order;
    // null when there is none.
    static Camera* Main(Scene& scene);
    void SetMain(bool main) { main_ = main; }

    void OnAttached() override;

    float FieldOfView() const { return fov_; }  // vertical on the reference screen, degrees
    // The vertical angle the current screen shows, degrees.
    float VerticalFieldOfView() const;
    // False, changing nothing, unless 0 < degrees < 180.
    bool SetFieldOfView(float degrees);
    float NearClip() const { return near_; }
    float FarClip() const { return far_; }
    // False, changing nothing, unless 0 < near < far (both finite).
    bool SetClipPlanes(float nearClip, float farClip);

    // World to camera: the inverse of the transform's world placement without its scale.
    glm::mat4 ViewMatrix() const;
    // Camera to clip space, depth to [-1, 1].
    glm::mat4 ProjectionMatrix() const;
    CameraView View() const;

    // Pixels on the screen in x and y; z is the depth in world units along the camera's
    // forward, positive in front. A point behind the camera (z <= 0) has no meaningful x, y.
    glm::vec3 WorldToScreen(glm::vec3 world) const;
    // The ray from the camera through a screen point.
    Ray ScreenToWorldRay(glm::vec2 screen) const;

private:
    float fov_ = 60.0f;
    float near_ = 0.1f;
    float far_ = 500.0f;
    bool main_ = false;
};

}  // namespace engine
