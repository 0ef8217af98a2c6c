#pragma once
// Module tween (platform/tween/): tweens and sequences, eases, punches and shakes; the pool and
// slots behind the handles are in detail/. May include: core/, input/.
//
// Tweens: values that move over time towards a target (positions, rotations, scales, punches,
// shakes, any float or vector through a getter and setter), alone or in sequences. The scene owns
// one (Scene::GetTweens) and advances it at frame step 5, after the routines.
//
// Handles. Tween and Sequence are checked handles (slot + generation): a killed or auto-killed
// tween reads as inactive and its controls do nothing; nothing dangles, not even after the
// Tweens is destroyed. Setters return the handle, so creation chains:
//     tweens.MoveTo(t, {0, 0, 5}, 0.4f).SetEase(Ease::OutBack).SetDelay(0.1f);
//
// Start values. A standalone tween takes its start values when it is created. A tween added to
// a sequence takes them again when the sequence's playhead reaches its place (its insertion
// time; its own delay follows), so tweens appended one after another chain. Loops, rewinds and
// later loops of a sequence reuse the values taken then.
//
// Timing. Every tween has a delay (before its first loop only), an ease (default OutQuad), a
// loop count (plays in all; -1 forever; each loop restarts from the start values), a time-scale
// factor, and an update type: scaled (game time) or unscaled (real time). A step uses up its
// share of the frame and hands the rest on: a 0.1 s frame that ends a 0.05 s loop plays 0.05 s of
// the next loop, and a sequence's playhead is exact however long its frames, so nothing drifts.
// On its last step a tween writes its exact end values, runs OnComplete, and is killed unless
// auto-kill was turned off (then it stays, complete, until killed or rewound).
//
// Update order. Each Update advances the scaled tweens and sequences, then the unscaled ones,
// each group in creation order. Tweens created during an Update (in callbacks) take part from the
// next Update; created outside it (in frame hooks, say), they take part in the coming one.
//
// Controls, on a standalone tween or a sequence:
//   Kill(complete)    ends it now; with complete=true it completes first (OnComplete runs).
//   Complete()        jumps to the end of the current loop, skipping the loops left: end values,
//                     OnComplete, auto-kill. A sequence crosses the rest of its timeline on the
//                     way, in time order: nested tweens end (their OnComplete runs) and the
//                     callback steps fire. Completing a finished tween does nothing.
//   Rewind(delay)     back to the start values and the start of the delay (includeDelay) or of
//                     the first loop; the loop count restarts. The paused flag is untouched: a
//                     playing tween plays again from the start, a paused one waits at the start,
//                     a finished (auto-kill off) one plays again. A sequence puts every nested
//                     tween it has reached back to its start values; callbacks do not run.
//   Pause() / Play()  hold and resume. Play does nothing to a finished tween (Rewind it).
// On a tween inside a sequence, Kill and Complete act on that tween alone: Complete writes its end
// values and runs its OnComplete, and either way it leaves the sequence (its span of the timeline
// stays, empty). Pause, Play, Rewind and the timing setters on a nested tween do nothing: control
// its sequence.
//
// Sequences. Built before their first update with Append (at the end), Insert (at a time), Join
// (with the last tween placed), AppendInterval, AppendCallback and InsertCallback. Duration is
// the latest end of anything placed. The sequence owns its tweens: they are not updated on their
// own, and they die with it. A nested tween's span is its delay plus all its loops (a forever
// loop counts once). A callback placed at time t fires when the playhead crosses t, t = 0 at the
// first update and t = Duration at the end included. Everything crossed in one frame happens in
// time order; at equal times nested tweens end first, then callbacks fire, then tweens start. A
// sequence has its own delay, loops, time-scale factor (SetTimeScale) and OnComplete.
//
// Global operations:
//   CompleteAll(withCallbacks)  completes every active standalone tween and sequence (paused
//       ones too), in creation order. With withCallbacks=false the callback steps inside
//       sequences are skipped while every tween's and sequence's own OnComplete still runs.
//       Tweens created meanwhile are left alone.
//   KillTarget(obj, complete), CompleteTarget(obj), RewindTarget(obj, includeDelay): every tween
//       whose target is obj (for the Transform tweens, the Transform), in creation order. Nested
//       tweens are killed or completed as described above (they leave their sequence, which plays
//       on); RewindTarget leaves nested tweens to their sequence. They return how many tweens
//       they acted on.
//   Reserve(tweens, sequences)  room so that creating and updating that many does not allocate
//       (callbacks' own captures aside).
//   ActiveCount()  active tweens (nested included) plus active sequences: 0 when all is done.
//
// Safety. A tween whose target has been destroyed dies quietly at its next update (or when
// completed or rewound): no values written, no callback. Callbacks and setters may create, kill,
// complete, rewind, pause or play any tween, the running one included: a killed tween is not
// touched again, a tween whose state was jumped by a callback stops its own step there, and
// records are only reused once the outermost operation has returned. Update is not re-entrant: a
// call from inside a callback does nothing.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <glm/fwd.hpp>
#include <glm/vec3.hpp>

#include "platform/core/object.hpp"
#include "platform/tween/tween.hpp"
#include "platform/tween/tween_options.hpp"
#include "platform/tween/tween_sequence.hpp"

namespace engine {

class Scene;
class Transform;
// The records behind the handles (detail/): users of Tweens never parse them.
enum class TweenKind : uint8_t;
struct SequenceMark;
struct SequenceSlot;
struct TweenSlot;
struct TweenStore;

class Tweens : public Object {
public:
    explicit Tweens(Scene& scene);
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;
    ~Tweens() override;

    // Advances every tween: scaled ones by scaledDt, real-time ones by unscaledDt (seconds).
    void Update(float scaledDt, float unscaledDt);

    // Transform tweens; durations in seconds, angles in degrees.
    Tween MoveTo(Transform& t, glm::vec3 position, float duration);
    Tween LocalMoveTo(Transform& t, glm::vec3 position, float duration);
    // One axis only; the other two stay free for anything else to move.
    Tween MoveAxisTo(Transform& t, Axis axis, float value, float duration,
                     Space space = Space::World);
    Tween ScaleTo(Transform& t, glm::vec3 scale, float duration);  // local scale
    Tween ScaleTo(Transform& t, float scale, float duration);
    Tween RotateTo(Transform& t, glm::quat rotation, float duration, Space space = Space::World);
    Tween RotateEulerTo(Transform& t, glm::vec3 degrees, float duration,
                        RotateMode mode = RotateMode::Fast, Space space = Space::World);
    // Turns to face a world point (taken with the position at the start), up leaning to `up`.
    Tween LookAt(Transform& t, glm::vec3 point, float duration, glm::vec3 up = {0, 1, 0});
    // Local scale swings around its start along `punch` and comes back to it exactly.
    Tween PunchScale(Transform& t, glm::vec3 punch, float duration, int vibrato = 10,
                     float elasticity = 1.0f);
    // Local position shakes (see tween_shake.hpp) and comes back to its start exactly. Its
    // swings come from `seed`, or without one from bits of the scene's source of visual effects
    // drawn as it starts (never the game's draws).
    Tween ShakePosition(Transform& t, float duration, glm::vec3 strength, int vibrato = 10,
                        float randomness = 90.0f, bool fadeOut = true,
                        ShakeRandomness mode = ShakeRandomness::Full,
                        std::optional<uint64_t> seed = std::nullopt);
    Tween ShakePosition(Transform& t, float duration, float strength = 1.0f, int vibrato = 10,
                        float randomness = 90.0f, bool fadeOut = true,
                        ShakeRandomness mode = ShakeRandomness::Full,
                        std::optional<uint64_t> seed = std::nullopt);

    // Any value through a getter and a setter; `target` gives the tween its identity (for
    // KillTarget and friends) and its life: when it is destroyed the tween dies unseen.
    Tween FloatTo(const Object& target, std::function<float()> getter,
                  std::function<void(float)> setter, float end, float duration);
    Tween Vec2To(const Object& target, std::function<glm::vec2()> getter,
                 std::function<void(glm::vec2)> setter, glm::vec2 end, float duration);
    Tween Vec3To(const Object& target, std::function<glm::vec3()> getter,
                 std::function<void(glm::vec3)> setter, glm::vec3 end, float duration);

    Sequence CreateSequence();

    void CompleteAll(bool withCallbacks = true);
    void KillAll();
    int KillTarget(const Object& target, bool complete = false);
    int CompleteTarget(const Object& target);
    int RewindTarget(const Object& target, bool includeDelay = true);

    void Reserve(size_t tweens, size_t sequences);
    size_t ActiveCount() const { return activeTweens_ + activeSequences_; }

private:
    friend class Tween;
    friend class Sequence;

    // A standalone tween or sequence waiting for, or taking part in, the updates.
    struct Entry {
        uint32_t index;
        uint32_t generation;
        bool sequence;
    };

    // Holds off record reuse while user code may still be on the stack.
    class Busy {
    public:
        explicit Busy(Tweens& t) : t_(t) { ++t_.depth_; }
        ~Busy();
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        Tweens& t_;
    };

    TweenSlot* LiveTween(uint32_t index, uint32_t generation);
    SequenceSlot* LiveSequence(uint32_t index, uint32_t generation);

    // Creation.
    uint32_t NewTween(TweenKind kind, const Object& target, float duration);
    Tween Started(uint32_t index);  // captures the start values, returns the handle
    void LinkTarget(uint32_t index);
    void UnlinkTarget(uint32_t index);

    // Standalone tweens.
    void StepTween(uint32_t index, float dt);
    void FinishTween(uint32_t index);
    void CompleteTween(uint32_t index);
    void RewindTween(uint32_t index, bool includeDelay);
    void CompleteNested(uint32_t index);
    void KillTween(uint32_t index);

    // Sequences.
    void BuildSequence(SequenceSlot& s);
    void AdvanceSequence(uint32_t index, float dt, bool toEnd);
    void RunMark(SequenceSlot& s, const SequenceMark& mark);
    bool ApplyRunning(SequenceSlot& s);  // false when a setter moved the sequence
    void FinishSequence(uint32_t index);
    void CompleteSequence(uint32_t index);
    void RewindSequence(uint32_t index, bool includeDelay);
    void KillSequence(uint32_t index);
    bool AddToSequence(uint32_t seqIndex, float at, uint32_t tweenIndex, uint32_t generation);

    void RunList(const std::vector<Entry>& list, float dt);
    void MergePending();
    void Relist();
    void Compact();
    void FlushReleased();
    std::vector<Entry> StandaloneEntries() const;
    std::vector<std::pair<uint32_t, uint32_t>> TweensOf(const Object& target);  // index, gen
    uint64_t SerialOf(const Entry& e) const;

    Scene* scene_;
    std::unique_ptr<TweenStore> store_;
    std::vector<Entry> scaled_;
    std::vector<Entry> unscaled_;
    std::vector<Entry> pending_;            // created since the last Update began
    std::vector<uint32_t> releasedTweens_;  // killed while busy
    std::vector<uint32_t> releasedSequences_;
    std::vector<uint32_t> targetHeads_;  // by target ObjectId.index: first tween, or kNoSlot
    size_t activeTweens_ = 0;
    size_t activeSequences_ = 0;
    uint64_t nextSerial_ = 1;
    int depth_ = 0;
    bool skipSequenceCallbacks_ = false;
    bool listsDirty_ = false;
    bool relist_ = false;
};

}  // namespace engine
