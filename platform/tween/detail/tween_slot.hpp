#pragma once
// The records behind the Tween and Sequence handles (engine-internal; game code uses the
// handles and Tweens). A record's generation advances when it dies, so a handle holding an older
// generation reads as inactive; its stamp advances on every jump (complete, rewind, kill,
// finish), so a stepping loop that ran a callback can tell that its record was moved under it.

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/object.hpp"
#include "platform/tween/ease.hpp"
#include "platform/tween/tween_options.hpp"

namespace engine {

inline constexpr uint32_t kNoSlot = 0xffffffffu;

inline uint32_t NextGeneration(uint32_t g) {
    return g + 1 == 0 ? 1 : g + 1;
}

enum class TweenKind : uint8_t {
    Move,         // position in `space` from -> to
    MoveAxis,     // one axis of the position in `space`; from.x -> to.x
    Scale,        // local scale from -> to
    Rotate,       // rotation in `space`, shortest turn qfrom -> qto
    RotateEuler,  // Euler degrees in `space`, from -> to as given (beyond 360)
    LookAt,       // world rotation qfrom -> the look rotation at `to`, taken at capture
    Punch,        // local scale from + oscillating offset along `to`
    Shake,        // local position from + random swings of strength `to`
    Float,        // hooks' float getter/setter, from.x -> to.x
    Vector,       // hooks' vec3 getter/setter, from -> to
};

struct TweenSlot {
    uint32_t generation = 1;
    uint32_t stamp = 0;
    uint64_t serial = 0;            // creation order
    uint32_t sequence = kNoSlot;    // owning sequence when nested
    uint32_t targetNext = kNoSlot;  // the target's list of tweens (see Tweens::targetHeads_)
    uint32_t targetPrev = kNoSlot;

    bool alive = false;
    bool paused = false;
    bool finished = false;  // played out and kept (auto-kill off)
    bool autoKill = true;
    bool started = false;   // has had an update
    bool captured = false;  // start values taken (in a sequence: since it was reached)
    TweenKind kind = TweenKind::Move;
    Ease ease = Ease::OutQuad;
    UpdateType update = UpdateType::Scaled;
    Space space = Space::World;
    Axis axis = Axis::X;
    ShakeRandomness shakeMode = ShakeRandomness::Full;
    bool fadeOut = true;

    float duration = 0;  // one loop, seconds
    float delay = 0;     // before the first loop
    float delayLeft = 0;
    float position = 0;  // seconds into the current loop
    float timeScale = 1;
    int loops = 1;  // plays in all; -1 forever
    int loopsDone = 0;

    Object* target = nullptr;  // checked against targetId before every use
    ObjectId targetId;

    glm::vec3 from{0};
    glm::vec3 to{0};
    glm::quat qfrom{1, 0, 0, 0};
    glm::quat qto{1, 0, 0, 0};
    glm::vec3 up{0, 1, 0};   // LookAt
    int vibrato = 10;        // Punch: swings; Shake: direction changes per second
    float elasticity = 1;    // Punch
    float randomness = 90;   // Shake, degrees
    uint64_t seed = 0;       // Shake, drawn at capture unless given
    bool seedGiven = false;  // Shake: the caller gave the seed
};

// The target is checked before every use: a destroyed one ends the tween unseen.
inline bool TargetAlive(const TweenSlot& t) {
    return Object::Find(t.targetId) == t.target;
}

// The cold half of a tween record, kept apart so the update loop walks compact memory.
struct TweenHooks {
    std::function<void()> onComplete;
    std::function<float()> getFloat;
    std::function<void(float)> setFloat;
    std::function<glm::vec3()> getVector;
    std::function<void(glm::vec3)> setVector;
};

struct SequenceItem {
    float at = 0;    // start on the sequence's timeline, seconds
    float span = 0;  // the tween's delay plus all its loops; 0 for a callback
    uint32_t tween = kNoSlot;
    uint32_t tweenGeneration = 0;
    uint32_t callback = kNoSlot;  // index into SequenceSlot::callbacks
    uint8_t phase = 0;            // this loop: 0 not reached, 1 running, 2 ended
};

// A moment on the timeline where something happens. At equal times ends come first, then
// callbacks, then starts, so a callback placed where one tween ends and the next begins sees the
// first at its end, and the next captures its start after the callback.
struct SequenceMark {
    enum Order : uint8_t { End = 0, Callback = 1, Start = 2 };
    float time = 0;
    Order order = Start;
    uint32_t item = 0;
};

struct SequenceSlot {
    uint32_t generation = 1;
    uint32_t stamp = 0;
    uint64_t serial = 0;

    bool alive = false;
    bool paused = false;
    bool finished = false;
    bool autoKill = true;
    bool started = false;  // had its first update: no more items may be added
    bool built = false;    // marks sorted
    UpdateType update = UpdateType::Scaled;

    float delay = 0;
    float delayLeft = 0;
    float position = 0;  // playhead in the current loop, seconds
    float length = 0;    // one loop, seconds
    float timeScale = 1;
    float lastAt = 0;  // start of the last tween placed (Join)
    int loops = 1;
    int loopsDone = 0;
    uint32_t nextMark = 0;

    std::vector<SequenceItem> items;
    std::vector<SequenceMark> marks;
    std::vector<std::function<void()>> callbacks;
    std::function<void()> onComplete;
};

}  // namespace engine
