#pragma once
// What spares the trigger system its tests (engine internal): where the shapes of each layer lie
// (the boxes Box2D's tree holds for them, joined once a step per trigger layer), so a trigger
// clear of every layer it touches is not tested; and where each bare trigger out of the tree of
// bare triggers can stand at most, before it is placed, so one that nothing stands near is
// never placed.

#include <cstdint>
#include <vector>

#include <box2d/b2_collision.h>
#include <glm/vec2.hpp>

namespace engine {

class Collider;
class TouchRules;
class Transform;

class TriggerReach {
public:
    explicit TriggerReach(const TouchRules& touch) : touch_(&touch) {}

    // A new step: the layers' bounds start empty.
    void BeginStep();
    // Adds the box Box2D's tree holds for a shape on `layer`.
    void AddShape(int layer, const b2AABB& box);
    // Whether a box of a trigger on `layer` may touch a shape on a layer it touches.
    bool MayTouchAny(int layer, const b2AABB& box);
    // Bounds where each of `bare` out of the tree of bare triggers can stand this step (its
    // BareTrigger's reach), from the local offsets and scales up to its anchor.
    void BoundBareTriggers(const std::vector<Collider*>& bare);

private:
    struct LayerBounds {
        glm::vec2 lower{0}, upper{0};  // Box2D units
        bool any = false;
    };
    struct Reach {
        LayerBounds bounds;  // of the layers a trigger on that layer touches
        uint64_t step = 0;   // stepCount_ they were joined at
    };
    struct Walk {
        Collider* trigger;
        const Transform* at;  // the transform reached so far
        float reach;          // metres, in the space of at's parent
        int left;             // levels still to climb; -1: no bound
    };

    const TouchRules* touch_;
    std::vector<LayerBounds> layerBounds_;  // per layer: what the tree holds for its shapes
    std::vector<Reach> reach_;              // per trigger layer
    std::vector<Walk> walks_;               // BoundBareTriggers' scratch
    uint64_t stepCount_ = 0;
};

}  // namespace engine
