/*
 * Builds and controls a sequence by editing its record, found again through Slot in each call.
 * Append, Insert and Join come down to Place, which hands the tween to the owning Tweens, and
 * AppendCallback comes down to InsertCallback, which adds the item here. Appends go to the
 * record's length, the end of the timeline so far, while Join reuses lastAt. Intervals and
 * callbacks are ignored once the sequence has started. Kill, Complete and Rewind run in the owner
 * under a Busy guard.
 */
#include "platform/tween/tween_sequence.hpp"

#include <algorithm>

#include "platform/tween/detail/tween_store.hpp"
#include "platform/tween/tweens.hpp"

namespace engine {

Sequence::Sequence(Tweens& owner, uint32_t index, uint32_t generation)
    : owner_(owner), index_(index), generation_(generation) {}

SequenceSlot* Sequence::Slot() const {
    Tweens* owner = owner_.Get();
    return owner ? owner->LiveSequence(index_, generation_) : nullptr;
}

Sequence Sequence::Place(float at, Tween tween) {
    // An index only has meaning within its own Tweens, so a tween from another one is left out.
    if (Slot() && tween.owner_ == owner_)
        owner_->AddToSequence(index_, std::max(0.0f, at), tween.index_, tween.generation_);
    return *this;
}

Sequence Sequence::Append(Tween tween) {
    const SequenceSlot* s = Slot();
    return s ? Place(s->length, tween) : *this;
}

Sequence Sequence::Insert(float time, Tween tween) {
    return Place(time, tween);
}

Sequence Sequence::Join(Tween tween) {
    const SequenceSlot* s = Slot();
    // lastAt begins at 0, so joining to an empty sequence starts the tween at 0.
    return s ? Place(s->lastAt, tween) : *this;
}

Sequence Sequence::AppendInterval(float seconds) {
    SequenceSlot* s = Slot();
    // Adds no item, only time: after 2 seconds of tweens, an interval of 0.5 puts the next append
    // at 2.5. At the end it lengthens the loop. lastAt stays, so a Join still lines up with the
    // last tween.
    if (s && !s->started) s->length += std::max(0.0f, seconds);
    return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) {
    const SequenceSlot* s = Slot();
    return s ? InsertCallback(s->length, std::move(callback)) : *this;
}

Sequence Sequence::InsertCallback(float time, std::function<void()> callback) {
    SequenceSlot* s = Slot();
    // After the first update the callback is dropped without a sign to the caller.
    if (!s || s->started) return *this;
    const float at = std::max(0.0f, time);
    s->callbacks.push_back(std::move(callback));
    SequenceItem item;
    item.at = at;
    // Stored as an index because the callbacks vector may move its elements when it grows.
    item.callback = static_cast<uint32_t>(s->callbacks.size() - 1);
    s->items.push_back(item);
    // A callback beyond the end stretches the timeline: with length 2, one at 3 makes it 3, while
    // one at 1 leaves it at 2.
    s->length = std::max(s->length, at);
    // The sorted marks no longer match the items and have to be made again before playing.
    s->built = false;
    return *this;
}

Sequence Sequence::SetDelay(float seconds) {
    if (SequenceSlot* s = Slot()) {
        s->delay = std::max(0.0f, seconds);
        // Once started, the countdown under way keeps its value.
        if (!s->started) s->delayLeft = s->delay;
    }
    return *this;
}

Sequence Sequence::SetLoops(int count) {
    if (SequenceSlot* s = Slot()) s->loops = count < 0 ? -1 : std::max(count, 1);
    return *this;
}

Sequence Sequence::SetAutoKill(bool autoKill) {
    if (SequenceSlot* s = Slot()) s->autoKill = autoKill;
    return *this;
}

Sequence Sequence::SetUpdate(UpdateType type) {
    SequenceSlot* s = Slot();
    if (s && s->update != type) {
        s->update = type;
        // Raised only on a real change, so setting the same type again causes no extra work.
        owner_->relist_ = true;
    }
    return *this;
}

Sequence Sequence::SetTimeScale(float factor) {
    if (SequenceSlot* s = Slot()) s->timeScale = std::max(0.0f, factor);
    return *this;
}

Sequence Sequence::OnComplete(std::function<void()> callback) {
    if (SequenceSlot* s = Slot()) s->onComplete = std::move(callback);
    return *this;
}

void Sequence::Kill(bool complete) {
    if (!Slot()) return;
    Tweens& owner = *owner_;
    Tweens::Busy busy(owner);
    if (complete) owner.CompleteSequence(index_);
    // Completing may already have ended this record, or a callback may have killed it, so the
    // handle is checked again before the kill.
    if (owner.LiveSequence(index_, generation_)) owner.KillSequence(index_);
}

void Sequence::Complete() {
    if (!Slot()) return;
    Tweens::Busy busy(*owner_);
    owner_->CompleteSequence(index_);
}

void Sequence::Rewind(bool includeDelay) {
    if (!Slot()) return;
    Tweens::Busy busy(*owner_);
    owner_->RewindSequence(index_, includeDelay);
}

void Sequence::Pause() {
    // Keeps the playhead where it is. Nested tweens read this flag in their own IsPlaying.
    if (SequenceSlot* s = Slot()) s->paused = true;
}

void Sequence::Play() {
    if (SequenceSlot* s = Slot()) s->paused = false;
}

bool Sequence::IsActive() const {
    return Slot() != nullptr;
}

bool Sequence::IsPlaying() const {
    const SequenceSlot* s = Slot();
    // A sequence still waiting out its delay, or with a time scale of 0, counts as playing.
    return s && !s->paused && !s->finished;
}

bool Sequence::IsComplete() const {
    const SequenceSlot* s = Slot();
    return s && s->finished;
}

float Sequence::Duration() const {
    const SequenceSlot* s = Slot();
    // One loop only, without the delay, the loop count or the time scale.
    return s ? s->length : 0.0f;
}

float Sequence::Elapsed() const {
    const SequenceSlot* s = Slot();
    return s ? s->position : 0.0f;
}

int Sequence::CompletedLoops() const {
    const SequenceSlot* s = Slot();
    return s ? s->loopsDone : 0;
}

}  // namespace engine
