#include "platform/physics_world.hpp"

namespace engine {

void PhysicsWorld::Step(float) {
    (void)scene_;
}
void PhysicsWorld::DispatchTriggers() {}

}  // namespace engine
