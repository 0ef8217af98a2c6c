#pragma once
// Tween engine (placeholder interface; the full engine replaces this file).

namespace engine {

class Scene;

class Tweens {
public:
    explicit Tweens(Scene& scene) : scene_(&scene) {}
    // Advances every tween: scaled ones by scaledDt, real-time ones by unscaledDt.
    void Update(float scaledDt, float unscaledDt);

private:
    Scene* scene_;
};

}  // namespace engine
