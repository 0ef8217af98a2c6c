// Stepping, finishing, completing, rewinding and killing tweens and sequences.
//
// Every path that can run user code (callbacks, getters, setters) holds a Busy guard, so a record
// killed meanwhile keeps its callbacks alive until the outermost call returns; after each piece
// of user code a step checks its record's generation and stamp and stops if either moved.

#include <algorithm>
#include <cmath>

#include "platform/core/scene.hpp"
#include "platform/tween/detail/tween_store.hpp"
#include "platform/tween/detail/tween_value.hpp"
#include "platform/tween/tweens.hpp"

namespace engine {
namespace {

// A loop shorter than this takes a whole update, so a forever loop of nothing cannot spin.
constexpr float kMinLoop = 1e-6f;

// Runs a stored callback without letting it destroy itself: it may replace or clear its own
// slot (a new OnComplete set from inside), and the old function must outlive the call.
template <class F, class Alive>
void RunCallback(F& slot, Alive&& stillThere) {
    if (!slot) return;
    // Moving the function out leaves the slot empty during the call, so a function found there
    // afterwards was set by the callback itself.
    F running = std::move(slot);
    slot = nullptr;
    running();
    // Put back only if the record still exists and no new callback was set. Without this a rewound
    // tween, or a nested one in a looping sequence, would run its callback just once.
    if (stillThere() && !slot) slot = std::move(running);
}

// A forever loop counts as a single play wherever a finite length is needed, as inside a sequence.
int PlaysOf(const TweenSlot& t) {
    return t.loops > 0 ? t.loops : 1;
}

}  // namespace

void Tweens::Update(float scaledDt, float unscaledDt) {
    // The depth is above zero inside any guarded operation, so calls from getters, setters and
    // callbacks all return here.
    if (depth_ > 0) return;
    // Time never runs backwards here (a negative or NaN frame would unwind the playheads).
    scaledDt = scaledDt > 0 ? scaledDt : 0.0f;
    unscaledDt = unscaledDt > 0 ? unscaledDt : 0.0f;
    {
        Busy busy(*this);
        // Relisting must come before the merge, because it moves the running entries into pending_
        // for the merge to sort into lists again by their current update type.
        if (relist_) Relist();
        MergePending();
        RunList(scaled_, scaledDt);
        RunList(unscaled_, unscaledDt);
    }
    // Stale entries are removed only after both lists have run, since RunList relies on them
    // keeping their size and order.
    if (listsDirty_) Compact();
}

void Tweens::RunList(const std::vector<Entry>& list, float dt) {
    // No entry is added or removed while a list runs (new ones wait in pending_), so indexing
    // stays valid even if a callback reserves more room.
    const size_t n = list.size();
    for (size_t k = 0; k < n; ++k) {
        // Copied and checked at its turn, not up front: a callback earlier in the list may have
        // killed this record or moved the tween into a sequence.
        const Entry e = list[k];
        if (e.sequence) {
            const SequenceSlot& s = store_->sequences[e.index];
            if (s.generation == e.generation && s.alive) AdvanceSequence(e.index, dt, false);
        } else {
            const TweenSlot& t = store_->tweens[e.index];
            if (t.generation == e.generation && t.alive && t.sequence == kNoSlot)
                StepTween(e.index, dt);
        }
    }
}

// Entries that died or joined a sequence while waiting are dropped here. The rest are appended in
// creation order, which keeps both lists sorted without a sort of their own. No user code runs in
// this loop, so pending_ cannot change under it.
void Tweens::MergePending() {
    for (const Entry& e : pending_) {
        UpdateType type;
        if (e.sequence) {
            const SequenceSlot& s = store_->sequences[e.index];
            if (!s.alive || s.generation != e.generation) continue;
            type = s.update;
        } else {
            const TweenSlot& t = store_->tweens[e.index];
            if (!t.alive || t.generation != e.generation || t.sequence != kNoSlot) continue;
            type = t.update;
        }
        (type == UpdateType::Scaled ? scaled_ : unscaled_).push_back(e);
    }
    pending_.clear();
}

void Tweens::Relist() {
    relist_ = false;
    std::vector<Entry> all;
    all.reserve(scaled_.size() + unscaled_.size());
    all.insert(all.end(), scaled_.begin(), scaled_.end());
    all.insert(all.end(), unscaled_.begin(), unscaled_.end());
    // A stale entry may sort by the serial of whichever record now uses its slot. That affects
    // only its own place, and the merge discards it.
    std::sort(all.begin(), all.end(),
              [this](const Entry& a, const Entry& b) { return SerialOf(a) < SerialOf(b); });
    scaled_.clear();
    unscaled_.clear();
    pending_.insert(pending_.begin(), all.begin(), all.end());  // sorted, and older than pending
}

// Killed records may already have been released and reused by now. Their generation has moved on,
// so the old entries still count as dead.
void Tweens::Compact() {
    listsDirty_ = false;
    auto dead = [this](const Entry& e) {
        if (e.sequence) {
            const SequenceSlot& s = store_->sequences[e.index];
            return !s.alive || s.generation != e.generation;
        }
        const TweenSlot& t = store_->tweens[e.index];
        return !t.alive || t.generation != e.generation || t.sequence != kNoSlot;
    };
    std::erase_if(scaled_, dead);
    std::erase_if(unscaled_, dead);
}

void Tweens::FlushReleased() {
    // Clearing callbacks runs destructors of their captures, which might kill more: loop.
    while (!releasedTweens_.empty() || !releasedSequences_.empty()) {
        while (!releasedTweens_.empty()) {
            const uint32_t i = releasedTweens_.back();
            releasedTweens_.pop_back();
            // The hooks are moved to a local that outlives the Release below. Destructors of
            // captured objects therefore run when the slot is already empty and back in the pool,
            // and may create or kill tweens themselves.
            TweenHooks dropped = std::move(store_->hooks[i]);
            store_->hooks[i] = TweenHooks{};
            store_->tweens.Release(i);
        }
        while (!releasedSequences_.empty()) {
            const uint32_t i = releasedSequences_.back();
            releasedSequences_.pop_back();
            SequenceSlot& s = store_->sequences[i];
            // Same order as for tweens: the functions are destroyed at the end of the scope, after
            // the record is released. The vectors are cleared rather than replaced, so the slot
            // keeps their capacity.
            auto callbacks = std::move(s.callbacks);
            auto onComplete = std::move(s.onComplete);
            s.callbacks.clear();
            s.onComplete = nullptr;
            s.items.clear();
            s.marks.clear();
            store_->sequences.Release(i);
        }
    }
}

// ---- standalone tweens ------------------------------------------------------------------------

void Tweens::StepTween(uint32_t index, float dt) {
    TweenSlot& t = store_->tweens[index];
    if (t.paused || t.finished) return;
    if (!TargetAlive(t)) {
        KillTween(index);
        return;
    }
    t.started = true;
    // Scaled before the delay is taken off, so the time scale speeds up or slows down the delay as
    // well.
    dt *= t.timeScale;
    if (t.delayLeft > 0) {
        if (dt < t.delayLeft) {
            t.delayLeft -= dt;
            return;
        }
        dt -= t.delayLeft;
        t.delayLeft = 0;
    }
    float position = t.position + dt;
    if (position >= t.duration) {
        // Whole loops played this step; the remainder carries into the next one.
        int laps = 1;
        // With a duration of 0.5 and a position of 1.25, two laps are counted and 0.25 carries
        // over. The cap keeps the conversion to int in range when the duration is tiny. A duration
        // of 0 counts one lap per update.
        if (t.duration > 0) laps = static_cast<int>(std::min(position / t.duration, 1e6f));
        if (t.loops >= 0 && t.loopsDone + laps >= t.loops) {
            FinishTween(index);
            return;
        }
        t.loopsDone += laps;
        // The clamp absorbs rounding in the subtraction, and the excess when the lap cap was hit.
        position = t.duration > 0 ? std::clamp(position - static_cast<float>(laps) * t.duration,
                                               0.0f, t.duration)
                                  : 0.0f;
    }
    t.position = position;
    ApplyProgress(t, store_->hooks[index], t.duration > 0 ? position / t.duration : 1.0f);
}

// Writes the end values, runs OnComplete and then auto-kills. The state is set to finished before
// any user code, so a callback that inspects or rewinds the tween sees it complete.
void Tweens::FinishTween(uint32_t index) {
    TweenSlot& t = store_->tweens[index];
    const uint32_t generation = t.generation;
    t.finished = true;
    t.delayLeft = 0;
    t.position = t.duration;
    t.loopsDone = t.loops > 0 ? t.loops : t.loopsDone + 1;
    // A rewind raises the stamp and a kill changes the generation too. Comparing both after each
    // piece of user code shows whether this finish is still current.
    const uint32_t stamp = ++t.stamp;
    auto same = [&] { return t.generation == generation && t.stamp == stamp; };
    ApplyEnd(t, store_->hooks[index]);
    if (!same()) return;
    RunCallback(store_->hooks[index].onComplete, [&] { return t.generation == generation; });
    // If OnComplete rewound the tween the stamp differs, and the tween lives on to play again.
    if (same() && t.autoKill) KillTween(index);
}

void Tweens::CompleteTween(uint32_t index) {
    TweenSlot& t = store_->tweens[index];
    if (!t.alive) return;
    if (t.sequence != kNoSlot) {
        CompleteNested(index);
        return;
    }
    if (t.finished) return;
    if (!TargetAlive(t)) {
        KillTween(index);
        return;
    }
    FinishTween(index);
}

// Completes one tween inside a sequence and removes it. The sequence keeps its item, which later
// finds no live tween and is passed over, so the timeline's length stays the same.
void Tweens::CompleteNested(uint32_t index) {
    TweenSlot& t = store_->tweens[index];
    if (!TargetAlive(t)) {
        KillTween(index);
        return;
    }
    const uint32_t generation = t.generation;
    const uint32_t stamp = ++t.stamp;
    auto same = [&] { return t.generation == generation && t.stamp == stamp; };
    // Completed before the playhead reached it, the tween has no start values yet, so they are
    // taken now, before the end is applied.
    if (!t.captured) CaptureStart(t, store_->hooks[index], scene_->EffectsRandom());
    if (!same()) return;
    t.position = t.duration;
    t.loopsDone = PlaysOf(t);
    ApplyEnd(t, store_->hooks[index]);
    if (!same()) return;
    RunCallback(store_->hooks[index].onComplete, [&] { return t.generation == generation; });
    // Only the generation is checked and auto-kill is ignored: a completed nested tween leaves its
    // sequence in any case, unless something has killed it already.
    if (t.generation == generation) KillTween(index);
}

void Tweens::RewindTween(uint32_t index, bool includeDelay) {
    TweenSlot& t = store_->tweens[index];
    if (!t.alive || t.sequence != kNoSlot) return;
    if (!TargetAlive(t)) {
        KillTween(index);
        return;
    }
    // Tells a step or finish further up the stack that its state was jumped, so it stops instead
    // of overwriting the rewound state.
    ++t.stamp;
    t.position = 0;
    t.loopsDone = 0;
    t.finished = false;
    t.delayLeft = includeDelay ? t.delay : 0;
    ApplyStart(t, store_->hooks[index]);
}

// The new generation makes handles and list entries stale at once, while the hooks stay intact
// until the record is flushed, because one of them may be running. A second kill does nothing.
void Tweens::KillTween(uint32_t index) {
    TweenSlot& t = store_->tweens[index];
    if (!t.alive) return;
    t.alive = false;
    t.generation = NextGeneration(t.generation);
    ++t.stamp;
    UnlinkTarget(index);
    --activeTweens_;
    listsDirty_ = true;
    releasedTweens_.push_back(index);
    if (depth_ == 0) FlushReleased();
}

// ---- sequences --------------------------------------------------------------------------------

void Tweens::BuildSequence(SequenceSlot& s) {
    s.marks.clear();
    for (uint32_t k = 0; k < s.items.size(); ++k) {
        const SequenceItem& item = s.items[k];
        if (item.callback != kNoSlot) {
            s.marks.push_back({item.at, SequenceMark::Callback, k});
        } else {
            s.marks.push_back({item.at, SequenceMark::Start, k});
            if (item.span > 0) s.marks.push_back({item.at + item.span, SequenceMark::End, k});
        }
    }
    std::stable_sort(s.marks.begin(), s.marks.end(),
                     [](const SequenceMark& a, const SequenceMark& b) {
                         return a.time < b.time || (a.time == b.time && a.order < b.order);
                     });
    s.built = true;
}

// Moves the playhead through the timeline, running marks in time order and then placing the tweens
// still under way. With toEnd it ignores the pause and the delay, plays out the current loop and
// finishes whatever loops are left.
void Tweens::AdvanceSequence(uint32_t index, float dt, bool toEnd) {
    SequenceSlot& s = store_->sequences[index];
    if (!s.built) BuildSequence(s);
    if (!toEnd) {
        if (s.paused || s.finished) return;
        s.started = true;
        dt *= s.timeScale;
        if (s.delayLeft > 0) {
            if (dt < s.delayLeft) {
                s.delayLeft -= dt;
                return;
            }
            dt -= s.delayLeft;
            s.delayLeft = 0;
        }
    } else {
        s.started = true;
        s.delayLeft = 0;
    }
    const uint32_t generation = s.generation;
    // Taken after any bump by CompleteSequence, so that completion does not mistake its own change
    // for an interruption.
    const uint32_t stamp = s.stamp;
    auto moved = [&] { return s.generation != generation || s.stamp != stamp; };

    // The target may lie beyond the length. For a length of 2, a position of 1.5 and a dt of 3 it
    // is 4.5: the first pass ends at 2, the next covers a whole loop, and the last stops at 0.5,
    // provided enough loops remain.
    float target = toEnd ? s.length : s.position + dt;
    for (;;) {
        const float end = std::min(target, s.length);
        while (s.nextMark < s.marks.size() && s.marks[s.nextMark].time <= end) {
            // The index advances before the mark runs. If its callback completes the sequence, the
            // inner call goes on from the next mark and this one does not fire twice. The stamp
            // has then moved, and the outer loop returns.
            const SequenceMark mark = s.marks[s.nextMark++];
            s.position = std::max(s.position, mark.time);
            RunMark(s, mark);
            if (moved()) return;
        }
        s.position = end;
        if (!ApplyRunning(s) || moved()) return;
        if (target < s.length) return;
        if (toEnd || (s.loops >= 0 && s.loopsDone + 1 >= s.loops)) {
            FinishSequence(index);
            return;
        }
        // Next loop: everything is reached again, from the start values taken the first time.
        ++s.loopsDone;
        target -= s.length;
        s.position = 0;
        s.nextMark = 0;
        // Only the phases are reset. The tweens stay captured, which is why later loops reuse
        // their start values.
        for (SequenceItem& item : s.items) item.phase = 0;
        // A sequence of practically no length would never use up the target, so it gets one loop
        // per update.
        if (s.length < kMinLoop) return;
    }
}

// Carries out one crossing of the playhead: a callback, a tween's start or its end. An item's
// phase is 0 before it is reached, 1 while it runs and 2 once it is over, and ApplyRunning moves
// only items in phase 1.
void Tweens::RunMark(SequenceSlot& s, const SequenceMark& mark) {
    SequenceItem& item = s.items[mark.item];
    if (item.callback != kNoSlot) {
        // Callbacks cannot be added once the sequence runs, so this function stays put.
        if (!skipSequenceCallbacks_ && s.callbacks[item.callback]) s.callbacks[item.callback]();
        return;
    }
    TweenSlot* t = LiveTween(item.tween, item.tweenGeneration);
    if (!t) {
        item.phase = 2;
        return;
    }
    if (!TargetAlive(*t)) {
        KillTween(item.tween);
        item.phase = 2;
        return;
    }
    const uint32_t generation = item.tweenGeneration;
    TweenHooks& hooks = store_->hooks[item.tween];
    if (mark.order == SequenceMark::Start) {
        item.phase = 1;
        t->started = true;
        t->position = 0;
        t->loopsDone = 0;
        if (!t->captured) CaptureStart(*t, hooks, scene_->EffectsRandom());
        // A tween with no span has no end mark, so it falls through and ends right here. The live
        // check is needed because the getter in the capture may have killed it.
        if (item.span > 0 || !LiveTween(item.tween, generation)) return;
    }
    item.phase = 2;
    t->position = t->duration;
    t->loopsDone = PlaysOf(*t);
    ApplyEnd(*t, hooks);
    if (!LiveTween(item.tween, generation)) return;
    // The tween is not killed, whatever its auto-kill setting: another loop or a rewind of the
    // sequence may need it, and its OnComplete runs each time its end is crossed.
    RunCallback(hooks.onComplete, [&] { return LiveTween(item.tween, generation) != nullptr; });
}

bool Tweens::ApplyRunning(SequenceSlot& s) {
    const uint32_t generation = s.generation;
    const uint32_t stamp = s.stamp;
    for (SequenceItem& item : s.items) {
        if (item.phase != 1) continue;
        TweenSlot* t = LiveTween(item.tween, item.tweenGeneration);
        if (!t) {
            item.phase = 2;
            continue;
        }
        if (!TargetAlive(*t)) {
            KillTween(item.tween);
            item.phase = 2;
            continue;
        }
        // Everything follows from the playhead, not from summed steps, so no error builds up. For
        // an item at 1 with a delay of 0.5, a duration of 1 and 2 plays, a playhead at 3 gives 1.5
        // local: second lap, halfway.
        const float local = s.position - item.at - t->delay;
        if (local < 0) continue;  // in its own delay
        const int plays = PlaysOf(*t);
        int lap = plays - 1;
        float u = 1.0f;
        if (t->duration > 0) {
            // Limited to the last lap, so the exact end of the span gives progress 1 there rather
            // than 0 of a lap that does not exist.
            lap = std::min(static_cast<int>(local / t->duration), plays - 1);
            u = std::min(1.0f, (local - static_cast<float>(lap) * t->duration) / t->duration);
        }
        t->loopsDone = lap;
        t->position = u * t->duration;
        ApplyProgress(*t, store_->hooks[item.tween], u);
        // The setter may have killed, rewound or completed the sequence, which makes the remaining
        // positions out of date.
        if (s.generation != generation || s.stamp != stamp) return false;
    }
    return true;
}

void Tweens::FinishSequence(uint32_t index) {
    SequenceSlot& s = store_->sequences[index];
    const uint32_t generation = s.generation;
    s.finished = true;
    s.position = s.length;
    s.loopsDone = s.loops > 0 ? s.loops : s.loopsDone + 1;
    // As with a single tween, an OnComplete that rewinds the sequence changes the stamp and so
    // prevents the auto-kill below.
    const uint32_t stamp = ++s.stamp;
    RunCallback(s.onComplete, [&] { return s.generation == generation; });
    if (s.generation == generation && s.stamp == stamp && s.autoKill) KillSequence(index);
}

void Tweens::CompleteSequence(uint32_t index) {
    SequenceSlot& s = store_->sequences[index];
    if (!s.alive || s.finished) return;
    // Stops a step of this sequence that may be running further up the stack, when the call comes
    // from one of its own callbacks.
    ++s.stamp;
    AdvanceSequence(index, 0, true);
}

void Tweens::RewindSequence(uint32_t index, bool includeDelay) {
    SequenceSlot& s = store_->sequences[index];
    if (!s.alive) return;
    const uint32_t generation = s.generation;
    const uint32_t stamp = ++s.stamp;
    s.position = 0;
    s.nextMark = 0;
    s.loopsDone = 0;
    s.finished = false;
    s.delayLeft = includeDelay ? s.delay : 0;
    // Without marks the sequence has never advanced, so no nested tween has values to restore.
    if (!s.built) return;  // nothing has been reached yet
    // Latest start first, so where tweens share a target the earliest one's start wins.
    for (SequenceItem& item : s.items) item.phase = 0;
    for (size_t m = s.marks.size(); m-- > 0;) {
        const SequenceMark& mark = s.marks[m];
        if (mark.order != SequenceMark::Start) continue;
        const SequenceItem& item = s.items[mark.item];
        TweenSlot* t = LiveTween(item.tween, item.tweenGeneration);
        // Tweens the playhead never reached have written nothing and hold no start values, so they
        // are skipped, as are those that have left the sequence.
        if (!t || !t->captured) continue;
        if (!TargetAlive(*t)) {
            KillTween(item.tween);
            continue;
        }
        t->position = 0;
        t->loopsDone = 0;
        ApplyStart(*t, store_->hooks[item.tween]);
        if (s.generation != generation || s.stamp != stamp) return;
    }
}

void Tweens::KillSequence(uint32_t index) {
    SequenceSlot& s = store_->sequences[index];
    if (!s.alive) return;
    Busy busy(*this);  // the nested kills must not free this record's items under the loop
    s.alive = false;
    // Changed before the nested tweens die, so handles to the sequence are already inactive by
    // then.
    s.generation = NextGeneration(s.generation);
    ++s.stamp;
    --activeSequences_;
    listsDirty_ = true;
    for (const SequenceItem& item : s.items)
        if (item.tween != kNoSlot && LiveTween(item.tween, item.tweenGeneration))
            KillTween(item.tween);
    // Queued while the guard is still held; the record is flushed when the outermost guard closes,
    // which is at the end of this function if no other is active.
    releasedSequences_.push_back(index);
}

}  // namespace engine
