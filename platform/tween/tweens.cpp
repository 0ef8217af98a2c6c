/*
 * Creates tweens and sequences, and runs the operations that act on many of them at once. A
 * creation call takes a slot from the pooled store, fills in its end values and hooks, then
 * captures the start values and returns a handle of index plus generation. New records wait in
 * pending_ until an update merges them into the running lists, and an intrusive list per target
 * object lets the target operations find their tweens. Operations that may run user code hold a
 * Busy guard and walk a snapshot, checking each generation again before acting, because a callback
 * can kill or create records meanwhile.
 */
#include "platform/tween/tweens.hpp"

#include <algorithm>

#include "platform/core/scene.hpp"
#include "platform/core/transform.hpp"
#include "platform/tween/detail/tween_store.hpp"
#include "platform/tween/detail/tween_value.hpp"

namespace engine {

Tweens::Tweens(Scene& scene) : scene_(&scene), store_(std::make_unique<TweenStore>()) {}

// Defaulted here rather than in the header because the unique_ptr needs the complete TweenStore to
// destroy it.
Tweens::~Tweens() = default;

Tweens::Busy::~Busy() {
    // Guards nest, so only the outermost one hands killed records back. Until then no killed slot
    // can be reused under a caller that still refers to it.
    if (--t_.depth_ == 0) t_.FlushReleased();
}

// Turns an index and generation into a record, or null when the index is past the pool, the tween
// is dead or the slot has since been reused. Callers repeat this after user code has run.
TweenSlot* Tweens::LiveTween(uint32_t index, uint32_t generation) {
    if (index >= store_->tweens.Size()) return nullptr;
    TweenSlot& t = store_->tweens[index];
    return t.alive && t.generation == generation ? &t : nullptr;
}

SequenceSlot* Tweens::LiveSequence(uint32_t index, uint32_t generation) {
    if (index >= store_->sequences.Size()) return nullptr;
    SequenceSlot& s = store_->sequences[index];
    return s.alive && s.generation == generation ? &s : nullptr;
}

// ---- creation ---------------------------------------------------------------------------------

uint32_t Tweens::NewTween(TweenKind kind, const Object& target, float duration) {
    // The hooks live in a parallel array under the same index, so it has to grow to the pool's
    // size before anyone writes hooks for this slot.
    const uint32_t i = store_->tweens.Acquire();
    store_->hooks.Grow(store_->tweens.Size());
    TweenSlot& t = store_->tweens[i];
    // The generation survives the wipe. Resetting it could make an old handle to this slot match
    // the new tween.
    const uint32_t generation = t.generation;
    t = TweenSlot{};
    t.generation = generation;
    t.alive = true;
    t.serial = nextSerial_++;
    t.kind = kind;
    // Only the Transform kinds write through the target, and they are handed a mutable one.
    t.target = const_cast<Object*>(&target);
    t.targetId = target.Id();
    // A negative duration becomes 0, and so does NaN: the comparison with NaN is false, so
    // std::max returns its first argument.
    t.duration = std::max(0.0f, duration);
    // The entry carries the generation, so if the tween is killed before the next update the merge
    // recognises the entry as stale and drops it.
    pending_.push_back({i, generation, false});
    ++activeTweens_;
    LinkTarget(i);
    return i;
}

// Last step of each creation call. The end values and hooks must already be in the slot, since the
// capture may call the getter.
Tween Tweens::Started(uint32_t index) {
    // Read before the capture: a getter may kill this very tween, and the slot may be released
    // when the guard closes. The handle then carries the old generation and reads as inactive
    // instead of naming the slot's next user.
    const uint32_t generation = store_->tweens[index].generation;
    {
        Busy busy(*this);  // a getter is user code
        CaptureStart(store_->tweens[index], store_->hooks[index], scene_->EffectsRandom());
    }
    return Tween(*this, index, generation);
}

// Pushes the tween on the front of a doubly linked list threaded through the slots, so linking and
// unlinking need no search. The list is keyed by the index part of the target's id alone, so
// tweens of different objects that had the same index can share it; TweensOf compares the full id.
void Tweens::LinkTarget(uint32_t index) {
    TweenSlot& t = store_->tweens[index];
    const uint32_t key = t.targetId.index;
    if (key >= targetHeads_.size()) targetHeads_.resize(key + 1, kNoSlot);
    const uint32_t head = targetHeads_[key];
    t.targetPrev = kNoSlot;
    t.targetNext = head;
    if (head != kNoSlot) store_->tweens[head].targetPrev = index;
    targetHeads_[key] = index;
}

void Tweens::UnlinkTarget(uint32_t index) {
    TweenSlot& t = store_->tweens[index];
    // A tween without a predecessor is the head of its list, so the head entry itself must move on
    // to the next one.
    if (t.targetPrev != kNoSlot) {
        store_->tweens[t.targetPrev].targetNext = t.targetNext;
    } else {
        targetHeads_[t.targetId.index] = t.targetNext;
    }
    if (t.targetNext != kNoSlot) store_->tweens[t.targetNext].targetPrev = t.targetPrev;
    t.targetNext = t.targetPrev = kNoSlot;
}

Tween Tweens::MoveTo(Transform& t, glm::vec3 position, float duration) {
    const uint32_t i = NewTween(TweenKind::Move, t, duration);
    store_->tweens[i].to = position;
    store_->tweens[i].space = Space::World;
    return Started(i);
}

Tween Tweens::LocalMoveTo(Transform& t, glm::vec3 position, float duration) {
    const uint32_t i = NewTween(TweenKind::Move, t, duration);
    store_->tweens[i].to = position;
    store_->tweens[i].space = Space::Local;
    return Started(i);
}

Tween Tweens::MoveAxisTo(Transform& t, Axis axis, float value, float duration, Space space) {
    const uint32_t i = NewTween(TweenKind::MoveAxis, t, duration);
    // The value goes into all three components, so whichever axis is chosen finds it.
    store_->tweens[i].to = glm::vec3(value);
    store_->tweens[i].axis = axis;
    store_->tweens[i].space = space;
    return Started(i);
}

Tween Tweens::ScaleTo(Transform& t, glm::vec3 scale, float duration) {
    const uint32_t i = NewTween(TweenKind::Scale, t, duration);
    store_->tweens[i].to = scale;
    return Started(i);
}

Tween Tweens::ScaleTo(Transform& t, float scale, float duration) {
    return ScaleTo(t, glm::vec3(scale), duration);
}

Tween Tweens::RotateTo(Transform& t, glm::quat rotation, float duration, Space space) {
    const uint32_t i = NewTween(TweenKind::Rotate, t, duration);
    store_->tweens[i].qto = glm::normalize(rotation);
    store_->tweens[i].space = space;
    return Started(i);
}

Tween Tweens::RotateEulerTo(Transform& t, glm::vec3 degrees, float duration, RotateMode mode,
                            Space space) {
    // Fast reduces the angles to one orientation, which loses whole turns: 360 degrees about an
    // axis ends as no turn at all. The other modes keep the degrees as given.
    if (mode == RotateMode::Fast)
        return RotateTo(t, Transform::EulerToQuat(degrees), duration, space);
    const uint32_t i = NewTween(TweenKind::RotateEuler, t, duration);
    store_->tweens[i].to = degrees;
    store_->tweens[i].space = space;
    return Started(i);
}

Tween Tweens::LookAt(Transform& t, glm::vec3 point, float duration, glm::vec3 up) {
    const uint32_t i = NewTween(TweenKind::LookAt, t, duration);
    store_->tweens[i].to = point;
    store_->tweens[i].up = up;
    store_->tweens[i].space = Space::World;
    return Started(i);
}

Tween Tweens::PunchScale(Transform& t, glm::vec3 punch, float duration, int vibrato,
                         float elasticity) {
    const uint32_t i = NewTween(TweenKind::Punch, t, duration);
    store_->tweens[i].to = punch;
    // At least one vibration, and elasticity held to 0..1, so a vibrato of 0 becomes 1 and an
    // elasticity of 1.5 becomes 1.
    store_->tweens[i].vibrato = std::max(1, vibrato);
    store_->tweens[i].elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    return Started(i);
}

Tween Tweens::ShakePosition(Transform& t, float duration, glm::vec3 strength, int vibrato,
                            float randomness, bool fadeOut, ShakeRandomness mode,
                            std::optional<uint64_t> seed) {
    const uint32_t i = NewTween(TweenKind::Shake, t, duration);
    TweenSlot& s = store_->tweens[i];
    s.to = strength;
    s.vibrato = std::max(1, vibrato);
    s.randomness = std::clamp(randomness, 0.0f, 180.0f);
    s.fadeOut = fadeOut;
    s.shakeMode = mode;
    s.space = Space::Local;
    // Recorded separately because 0 is also a valid seed: the seed field alone could not tell a
    // given 0 from no seed.
    s.seedGiven = seed.has_value();
    s.seed = seed.value_or(0);
    return Started(i);
}

Tween Tweens::ShakePosition(Transform& t, float duration, float strength, int vibrato,
                            float randomness, bool fadeOut, ShakeRandomness mode,
                            std::optional<uint64_t> seed) {
    return ShakePosition(t, duration, glm::vec3(strength), vibrato, randomness, fadeOut, mode,
                         seed);
}

Tween Tweens::FloatTo(const Object& target, std::function<float()> getter,
                      std::function<void(float)> setter, float end, float duration) {
    const uint32_t i = NewTween(TweenKind::Float, target, duration);
    store_->tweens[i].to = glm::vec3(end);
    // The hooks have to be in place before Started, which calls the getter for the start value.
    store_->hooks[i].getFloat = std::move(getter);
    store_->hooks[i].setFloat = std::move(setter);
    return Started(i);
}

Tween Tweens::Vec3To(const Object& target, std::function<glm::vec3()> getter,
                     std::function<void(glm::vec3)> setter, glm::vec3 end, float duration) {
    const uint32_t i = NewTween(TweenKind::Vector, target, duration);
    store_->tweens[i].to = end;
    store_->hooks[i].getVector = std::move(getter);
    store_->hooks[i].setVector = std::move(setter);
    return Started(i);
}

Tween Tweens::Vec2To(const Object& target, std::function<glm::vec2()> getter,
                     std::function<void(glm::vec2)> setter, glm::vec2 end, float duration) {
    // Runs as a Vec3 tween with z held at 0. An empty getter or setter is passed on empty;
    // wrapping it would give a function that looks callable but throws when called.
    std::function<glm::vec3()> get;
    if (getter) get = [g = std::move(getter)] { return glm::vec3(g(), 0.0f); };
    std::function<void(glm::vec3)> set;
    if (setter) set = [s = std::move(setter)](glm::vec3 v) { s(glm::vec2(v)); };
    return Vec3To(target, std::move(get), std::move(set), glm::vec3(end, 0.0f), duration);
}

Sequence Tweens::CreateSequence() {
    const uint32_t i = store_->sequences.Acquire();
    SequenceSlot& s = store_->sequences[i];
    // Field by field, so the vectors keep their capacity from the slot's last use.
    s.stamp = 0;
    s.serial = nextSerial_++;
    s.alive = true;
    s.paused = s.finished = s.started = s.built = false;
    s.autoKill = true;
    s.update = UpdateType::Scaled;
    s.delay = s.delayLeft = s.position = s.length = s.lastAt = 0;
    s.timeScale = 1;
    s.loops = 1;
    s.loopsDone = 0;
    s.nextMark = 0;
    s.items.clear();
    s.marks.clear();
    s.callbacks.clear();
    s.onComplete = nullptr;
    // Like a tween, a sequence waits in pending_ for the next merge, so it can still be filled and
    // configured before it first advances.
    pending_.push_back({i, s.generation, true});
    ++activeSequences_;
    return Sequence(*this, i, s.generation);
}

// Places a live tween at time `at` and makes the sequence its owner. Only the sequence's alive
// flag is checked here, not a generation, so the caller must have resolved seqIndex from a valid
// handle.
bool Tweens::AddToSequence(uint32_t seqIndex, float at, uint32_t tweenIndex, uint32_t generation) {
    SequenceSlot& s = store_->sequences[seqIndex];
    TweenSlot* t = LiveTween(tweenIndex, generation);
    // Nothing can be added once the sequence has started, and a tween can belong to one sequence
    // at most. A refused tween is left unchanged.
    if (!s.alive || s.started || !t || t->sequence != kNoSlot) return false;
    t->sequence = seqIndex;
    // Clearing `captured` discards the start values taken at creation, so they are taken again
    // when the playhead reaches the tween.
    t->captured = t->started = t->finished = t->paused = false;
    t->position = 0;
    t->loopsDone = 0;
    t->delayLeft = t->delay;
    // The tween may already sit in a running list. It is skipped there from now on because it has
    // a sequence, and the flag has the entry removed after the next update.
    listsDirty_ = true;
    const int plays = t->loops > 0 ? t->loops : 1;
    // With a delay of 0.25, a duration of 0.5 and 2 loops the span is 1.25; placed at 1, it makes
    // the sequence at least 2.25 long. A forever loop counts as one play. The tween's own time
    // scale plays no part.
    const float span = t->delay + t->duration * static_cast<float>(plays);
    s.items.push_back({at, span, tweenIndex, generation, kNoSlot, 0});
    s.length = std::max(s.length, at + span);
    s.lastAt = at;
    // The marks no longer match the items, so the next advance builds them again.
    s.built = false;
    return true;
}

// ---- global operations ------------------------------------------------------------------------

uint64_t Tweens::SerialOf(const Entry& e) const {
    return e.sequence ? store_->sequences[e.index].serial : store_->tweens[e.index].serial;
}

// Returns a copy in creation order, so callers can run callbacks that add or kill records without
// disturbing their loop. Nested tweens are left out, as their sequence speaks for them. Records
// still in pending_ are included, since they are active before their first update.
std::vector<Tweens::Entry> Tweens::StandaloneEntries() const {
    std::vector<Entry> all;
    all.reserve(scaled_.size() + unscaled_.size() + pending_.size());
    auto take = [&](const std::vector<Entry>& list) {
        for (const Entry& e : list) {
            if (e.sequence) {
                const SequenceSlot& s = store_->sequences[e.index];
                if (s.alive && s.generation == e.generation) all.push_back(e);
            } else {
                const TweenSlot& t = store_->tweens[e.index];
                if (t.alive && t.generation == e.generation && t.sequence == kNoSlot)
                    all.push_back(e);
            }
        }
    };
    take(scaled_);
    take(unscaled_);
    take(pending_);
    std::sort(all.begin(), all.end(),
              [this](const Entry& a, const Entry& b) { return SerialOf(a) < SerialOf(b); });
    return all;
}

void Tweens::CompleteAll(bool withCallbacks) {
    Busy busy(*this);
    // Saved and restored rather than simply cleared, because a callback may call CompleteAll again
    // with the other setting.
    const bool saved = skipSequenceCallbacks_;
    skipSequenceCallbacks_ = !withCallbacks;
    for (const Entry& e : StandaloneEntries()) {
        if (e.sequence) {
            if (LiveSequence(e.index, e.generation)) CompleteSequence(e.index);
        } else if (TweenSlot* t = LiveTween(e.index, e.generation); t && t->sequence == kNoSlot) {
            CompleteTween(e.index);
        }
    }
    skipSequenceCallbacks_ = saved;
}

void Tweens::KillAll() {
    Busy busy(*this);
    // Nested tweens are not in the snapshot; they die with their sequence.
    for (const Entry& e : StandaloneEntries()) {
        if (e.sequence) {
            if (LiveSequence(e.index, e.generation)) KillSequence(e.index);
        } else if (LiveTween(e.index, e.generation)) {
            KillTween(e.index);
        }
    }
}

// The list runs newest first, so the result is sorted by serial to give creation order. It holds
// index and generation pairs rather than pointers, letting callers notice tweens that die while
// they work through it.
std::vector<std::pair<uint32_t, uint32_t>> Tweens::TweensOf(const Object& target) {
    std::vector<std::pair<uint32_t, uint32_t>> found;
    const ObjectId id = target.Id();
    if (id.index >= targetHeads_.size()) return found;
    for (uint32_t i = targetHeads_[id.index]; i != kNoSlot; i = store_->tweens[i].targetNext) {
        const TweenSlot& t = store_->tweens[i];
        if (t.alive && t.targetId == id) found.emplace_back(i, t.generation);
    }
    std::sort(found.begin(), found.end(), [this](const auto& a, const auto& b) {
        return store_->tweens[a.first].serial < store_->tweens[b.first].serial;
    });
    return found;
}

int Tweens::KillTarget(const Object& target, bool complete) {
    Busy busy(*this);
    int count = 0;
    for (const auto& [i, generation] : TweensOf(target)) {
        // A callback run for an earlier tween may have killed this one, which then is not counted.
        if (!LiveTween(i, generation)) continue;
        ++count;
        if (complete) CompleteTween(i);
        // Completing usually kills the tween already. It is still alive if auto-kill is off or its
        // OnComplete rewound it, and then has to be killed here.
        if (LiveTween(i, generation)) KillTween(i);
    }
    return count;
}

int Tweens::CompleteTarget(const Object& target) {
    Busy busy(*this);
    int count = 0;
    for (const auto& [i, generation] : TweensOf(target)) {
        const TweenSlot* t = LiveTween(i, generation);
        if (!t || t->finished) continue;
        ++count;
        CompleteTween(i);
    }
    return count;
}

int Tweens::RewindTarget(const Object& target, bool includeDelay) {
    Busy busy(*this);
    int count = 0;
    for (const auto& [i, generation] : TweensOf(target)) {
        const TweenSlot* t = LiveTween(i, generation);
        // A nested tween takes its position from its sequence's playhead, so it is neither rewound
        // nor counted.
        if (!t || t->sequence != kNoSlot) continue;
        ++count;
        RewindTween(i, includeDelay);
    }
    return count;
}

void Tweens::Reserve(size_t tweens, size_t sequences) {
    const auto n = static_cast<uint32_t>(tweens);
    const auto m = static_cast<uint32_t>(sequences);
    store_->tweens.Reserve(n);
    store_->hooks.Grow(n);
    store_->sequences.Reserve(m);
    // Each list gets room for everything, since all records may share one update type or be
    // pending together.
    scaled_.reserve(n + m);
    unscaled_.reserve(n + m);
    pending_.reserve(n + m);
    releasedTweens_.reserve(n);
    releasedSequences_.reserve(m);
}

}  // namespace engine
