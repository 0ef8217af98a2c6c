#pragma once
// How a physics world's triggers find what they overlap after a step (see
// PhysicsWorld::SetTriggerSearch).

namespace engine {

enum class TriggerSearch { kAuto, kTreeQueries, kGrid };

}  // namespace engine
