#pragma once
// Physics world in the ground plane (placeholder interface; the Box2D world replaces this file).

namespace engine {

class Scene;

class PhysicsWorld {
public:
    explicit PhysicsWorld(Scene& scene) : scene_(&scene) {}
    // Carries moved transforms to their bodies, steps the world, writes dynamic bodies back.
    void Step(float dt);
    // Delivers the trigger entries found by the last step to both objects' components.
    void DispatchTriggers();

private:
    Scene* scene_;
};

}  // namespace engine
