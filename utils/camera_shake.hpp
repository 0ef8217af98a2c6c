#pragma once
// Shakes the main camera about its rest position. Made on first use of Instance() (on a new
// object "Utils.CameraShake"); the rest position is where the camera stood then. A shake under
// way ignores further calls.

#include <glm/vec3.hpp>

#include "platform/core/ref.hpp"
#include "platform/render/camera.hpp"
#include "platform/tween/tween_sequence.hpp"
#include "utils/mono_singleton.hpp"

namespace utils {

class CameraShake : public MonoSingleton<CameraShake> {
public:
    static constexpr float SHAKE_DURATION = 1.0f;  // seconds, before the 0.1 s return
    static constexpr float SHAKE_POWER = 0.05f;    // world units

    void Init() override;
    void Shake();
    // A shake of `duration` seconds (then the 0.1 s return) and `power` world units, fading.
    void Shake(float duration, float power);

    bool IsShaking() const { return _sequence.IsActive(); }
    glm::vec3 DefaultPosition() const { return _defaultPosition; }

    void OnDestroyed() override;

private:
    engine::Ref<engine::Camera> _camera;  // the main camera at Init; may be absent
    glm::vec3 _defaultPosition{0};        // world
    engine::Sequence _sequence;           // the shake under way; inactive when idle
    // Seeds each shake's swings: the camera only shows, so its shakes draw nothing from the
    // game's random source, and a shake or none leaves the play the same.
    uint64_t _shakes = 0;
};

}  // namespace utils
