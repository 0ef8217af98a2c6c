/*
 * Carries out the handle's calls by looking its record up again each time through Slot, which
 * gives null when the owner is gone or the record has died. Plain settings are written straight
 * into the record, while Kill, Complete and Rewind go to the owning Tweens under a Busy guard. A
 * tween inside a sequence ignores Pause and Play too, since the sequence drives it.
 */
#include "platform/tween/tween.hpp"

#include <algorithm>

#include "platform/tween/detail/tween_store.hpp"
#include "platform/tween/tweens.hpp"

namespace engine {

Tween::Tween(Tweens& owner, uint32_t index, uint32_t generation)
    : owner_(owner), index_(index), generation_(generation) {}

TweenSlot* Tween::Slot() const {
    Tweens* owner = owner_.Get();
    return owner ? owner->LiveTween(index_, generation_) : nullptr;
}

bool Tween::IsActive() const {
    return Slot() != nullptr;
}

bool Tween::IsPlaying() const {
    const TweenSlot* t = Slot();
    if (!t) return false;
    // The nested tween's own flags don't count here, so one that the sequence has not reached yet
    // also reads as playing.
    if (t->sequence != kNoSlot) {
        const SequenceSlot& s = owner_->store_->sequences[t->sequence];
        return s.alive && !s.paused && !s.finished;
    }
    return !t->paused && !t->finished;
}

bool Tween::IsComplete() const {
    const TweenSlot* t = Slot();
    return t && t->finished;
}

float Tween::Duration() const {
    const TweenSlot* t = Slot();
    return t ? t->duration : 0.0f;
}

float Tween::Elapsed() const {
    const TweenSlot* t = Slot();
    return t ? t->position : 0.0f;
}

int Tween::CompletedLoops() const {
    const TweenSlot* t = Slot();
    return t ? t->loopsDone : 0;
}

Tween Tween::SetEase(Ease ease) {
    if (TweenSlot* t = Slot()) t->ease = ease;
    return *this;
}

Tween Tween::SetDelay(float seconds) {
    TweenSlot* t = Slot();
    if (!t || t->sequence != kNoSlot) return *this;
    t->delay = std::max(0.0f, seconds);
    // delayLeft is the running countdown. After the first update it is left alone and only the
    // stored delay changes.
    if (!t->started) t->delayLeft = t->delay;
    return *this;
}

Tween Tween::SetLoops(int count) {
    TweenSlot* t = Slot();
    if (!t || t->sequence != kNoSlot) return *this;
    // For example -3 becomes -1 (forever), 0 becomes 1 and 5 stays 5.
    t->loops = count < 0 ? -1 : std::max(count, 1);
    return *this;
}

Tween Tween::SetAutoKill(bool autoKill) {
    if (TweenSlot* t = Slot()) t->autoKill = autoKill;
    return *this;
}

Tween Tween::SetUpdate(UpdateType type) {
    TweenSlot* t = Slot();
    if (!t || t->sequence != kNoSlot || t->update == type) return *this;
    t->update = type;
    owner_->relist_ = true;
    return *this;
}

Tween Tween::SetTimeScale(float factor) {
    TweenSlot* t = Slot();
    // Negative factors become 0, so a tween can stand still but not run backwards.
    if (t && t->sequence == kNoSlot) t->timeScale = std::max(0.0f, factor);
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) {
    // The hooks share the tween's index. A second call replaces the first callback.
    if (Slot()) owner_->store_->hooks[index_].onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (!Slot()) return;
    Tweens& owner = *owner_;
    Tweens::Busy busy(owner);
    if (complete) owner.CompleteTween(index_);
    // Completing can run callbacks and end the record, so the generation is checked again;
    // otherwise this could kill another tween that has taken over the slot.
    if (owner.LiveTween(index_, generation_)) owner.KillTween(index_);
}

void Tween::Complete() {
    if (!Slot()) return;
    // Needs a name: an unnamed guard would be destroyed before the next line ran.
    Tweens::Busy busy(*owner_);
    owner_->CompleteTween(index_);
}

void Tween::Rewind(bool includeDelay) {
    if (!Slot()) return;
    Tweens::Busy busy(*owner_);
    owner_->RewindTween(index_, includeDelay);
}

void Tween::Pause() {
    TweenSlot* t = Slot();
    if (t && t->sequence == kNoSlot) t->paused = true;
}

void Tween::Play() {
    TweenSlot* t = Slot();
    if (t && t->sequence == kNoSlot) t->paused = false;
}

}  // namespace engine
