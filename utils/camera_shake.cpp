/*
 * Plays a shake and the return to rest as one tween sequence, whose active state doubles as the
 * lock against overlapping shakes. Init comes first: it stores the camera and the rest position
 * that Shake relies on.
 */
#include "utils/camera_shake.hpp"

#include "platform/core/scene.hpp"
#include "platform/tween/tweens.hpp"

namespace utils {

void CameraShake::Init() {
    MonoSingleton<CameraShake>::Init();
    _camera = engine::Camera::Main(GetScene());
    if (engine::Camera* camera = _camera.Get())
        _defaultPosition = camera->GetTransform().Position();
}

void CameraShake::Shake() {
    Shake(SHAKE_DURATION, SHAKE_POWER);
}

void CameraShake::Shake(float duration, float power) {
    // A killed shake reads as inactive too, so it cannot block later shakes.
    if (_sequence.IsActive()) return;
    engine::Camera* camera = _camera.Get();
    if (!camera) return;
    engine::Transform& transform = camera->GetTransform();
    // A shake killed midway may have left the camera off its rest position.
    transform.SetPosition(_defaultPosition);
    engine::Tweens& tweens = GetScene().GetTweens();
    _sequence = tweens.CreateSequence();
    _sequence
        .Append(tweens.ShakePosition(transform, duration, power, 10, 90.0f, true,
                                     engine::ShakeRandomness::Full, ++_shakes))
        .Append(tweens.MoveTo(transform, _defaultPosition, 0.1f));
    engine::Ref<CameraShake> self(this);
    _sequence.OnComplete([self] {
        if (CameraShake* shake = self.Get()) shake->_sequence = {};
    });
}

void CameraShake::OnDestroyed() {
    // The sequence moves the camera, not this object, so it is stopped explicitly.
    _sequence.Kill();
}

}  // namespace utils
