#pragma once
// A trigger volume that no rigid body carries (a weapon's tip), as the physics world keeps it: a
// bare shape put where its transform is after each step (when it may touch something) and tested
// by the world itself. As a Box2D body it would cost a broad-phase move and a pair search in
// every step, for contacts the world filters out anyway. Engine internal.

#include <cstdint>
#include <memory>

#include <box2d/b2_collision.h>
#include <box2d/b2_math.h>
#include <box2d/b2_shape.h>

namespace engine {

struct BareTrigger {
    std::unique_ptr<b2Shape> shape;  // in the object's space, scale applied (Box2D units)
    b2Transform xf;                  // where it stands
    b2AABB box;                      // around the shape where it stands
    // A circle about the object's origin looks the same at any heading, so its heading is never
    // worked out (a weapon's tip: the turns of every part above it).
    bool turns = true;
    // In the world's tree of bare triggers, kept only while a bare trigger may touch another.
    int32_t proxy = -1;
    // Levels up to the object of the rigid body it moves with (0: none), and how far the shape
    // reaches from its origin (Box2D units): with them the world bounds where the trigger can
    // stand, and places it only when something is within that reach (see TriggerSystem).
    int anchorDepth = 0;
    float shapeReach = 0;
    b2AABB reach;  // where it can stand this step, when bounded
    bool bounded = false;
};

}  // namespace engine
