#pragma once
// Handle to a sequence: a timeline of tweens and callbacks played as one (see tweens.hpp for
// what sequences do and when). Checked like Tween: inactive once killed or auto-killed.

#include <cstdint>
#include <functional>

#include "platform/core/ref.hpp"
#include "platform/tween/tween.hpp"
#include "platform/tween/tween_options.hpp"

namespace engine {

struct SequenceSlot;

class Sequence {
public:
    Sequence() = default;  // empty: inactive

    // Building: only before the sequence's first update. A tween added must be active and not
    // yet in a sequence; the sequence then owns it. Anything else is refused (the tween stays
    // as it was). Times are seconds on this sequence's timeline, clamped to >= 0.
    Sequence Append(Tween tween);              // at the current end
    Sequence Insert(float time, Tween tween);  // at `time`
    Sequence Join(Tween tween);                // with the last tween placed (0 if none)
    Sequence AppendInterval(float seconds);    // moves the end on
    Sequence AppendCallback(std::function<void()> callback);
    Sequence InsertCallback(float time, std::function<void()> callback);

    Sequence SetDelay(float seconds);
    Sequence SetLoops(int count);  // plays in all, each from the start; -1 forever
    Sequence SetAutoKill(bool autoKill);
    Sequence SetUpdate(UpdateType type);
    Sequence SetTimeScale(float factor);  // multiplies the frame time it gets
    Sequence OnComplete(std::function<void()> callback);

    void Kill(bool complete = false);
    void Complete();
    void Rewind(bool includeDelay = true);
    void Pause();
    void Play();

    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    float Duration() const;  // one loop, seconds, delay excluded
    float Elapsed() const;   // playhead in the current loop
    int CompletedLoops() const;
    // Whether `tweens` made it (also once it is inactive, while `tweens` lives).
    bool IsOf(const Tweens& tweens) const { return owner_.Get() == &tweens; }

    bool operator==(const Sequence& other) const {
        return owner_ == other.owner_ && index_ == other.index_ && generation_ == other.generation_;
    }

private:
    friend class Tweens;
    Sequence(Tweens& owner, uint32_t index, uint32_t generation);
    SequenceSlot* Slot() const;
    Sequence Place(float at, Tween tween);

    Ref<Tweens> owner_;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
