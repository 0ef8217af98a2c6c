#pragma once
// Handle to one tween (see tweens.hpp for what tweens do and when). A handle is a checked
// reference: once its tween is killed, or finishes and is auto-killed, or its Tweens is gone,
// the handle reads as inactive and every control on it does nothing. Copy it freely.

#include <cstdint>
#include <functional>

#include "platform/core/ref.hpp"
#include "platform/tween/ease.hpp"
#include "platform/tween/tween_options.hpp"

namespace engine {

class Tweens;
struct TweenSlot;

class Tween {
public:
    Tween() = default;  // empty: inactive

    // Alive: not killed, not auto-killed. A finished tween with auto-kill off stays active.
    bool IsActive() const;
    // Active, not paused and not finished (nested: its sequence is playing).
    bool IsPlaying() const;
    // Played out and kept because auto-kill is off.
    bool IsComplete() const;
    float Duration() const;  // one loop, seconds, delay excluded
    float Elapsed() const;   // seconds into the current loop (0 during the delay)
    int CompletedLoops() const;

    // Setters return the handle. Timing (delay, loops) of a tween inside a sequence is fixed
    // when it is added; later changes to it are ignored, as are update type and time scale.
    Tween SetEase(Ease ease);
    Tween SetDelay(float seconds);
    Tween SetLoops(int count);  // plays in all, each restarting from the start values; -1 forever
    Tween SetAutoKill(bool autoKill);
    Tween SetUpdate(UpdateType type);  // takes effect at the next Tweens::Update
    Tween SetTimeScale(float factor);  // multiplies the frame time it gets
    Tween OnComplete(std::function<void()> callback);

    void Kill(bool complete = false);
    void Complete();
    void Rewind(bool includeDelay = true);
    void Pause();
    void Play();

    bool operator==(const Tween& other) const {
        return owner_ == other.owner_ && index_ == other.index_ && generation_ == other.generation_;
    }

private:
    friend class Tweens;
    friend class Sequence;
    Tween(Tweens& owner, uint32_t index, uint32_t generation);
    TweenSlot* Slot() const;  // null when inactive

    Ref<Tweens> owner_;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
