#pragma once
// Counts the shapes Box2D's broad phase took out of its tree and put back in one step (engine
// internal, for benchmarks): a shape is put back when it leaves its fattened box, and then gets
// a new box. Costs a walk of the tree before and after each step while it is on.

#include <utility>
#include <vector>

#include <box2d/b2_collision.h>

class b2World;

namespace engine::box2d {

class BroadPhaseWatch {
public:
    void Before(const b2World& world);
    // Shapes whose box changed since Before.
    int After(const b2World& world) const;
    int Shapes() const { return static_cast<int>(boxes_.size()); }

private:
    std::vector<std::pair<int, b2AABB>> boxes_;
};

}  // namespace engine::box2d
