#pragma once
// Timed routines: C++20 coroutines owned by a component.
//
//     engine::Routine Blink() {
//         co_await engine::WaitSeconds{0.5f};   // seconds of scaled time
//         co_await engine::NextFrame{};          // exactly one frame
//         co_await engine::WaitUntil{[this] { return ready_; }};
//     }
//     handle_ = StartRoutine(Blink());
//
// - StartRoutine runs the routine at once, up to its first wait.
// - Waiting routines are resumed once per frame, after every per-frame hook and before tweens
//   advance (see Scene::Step). A routine is resumed at most once per frame.
// - NextFrame resumes in the next frame. WaitSeconds{t} resumes in the first later frame whose
//   scaled clock has reached the start of the wait plus t (within 10 µs, so float frame
//   steps do not cost an extra frame). WaitUntil tests its condition at once
//   (no wait when it already holds) and then once per frame.
// - A routine has one way out: it finishes, is stopped through its handle (or by its
//   component's StopAllRoutines), or dies with its component (destroyed or hidden). Its frame is
//   freed then. A routine may stop itself: it ends at its next wait.

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/coroutine.hpp"
#include "platform/core/object.hpp"

namespace engine {

class RoutineScheduler;

struct NextFrame {};
struct WaitSeconds {
    float seconds = 0;
};
struct WaitUntil {
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    enum class WaitKind { None, Frame, Seconds, Until };

    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        WaitKind wait = WaitKind::None;
        long long waitFrame = 0;  // frame in which the wait began
        double resumeAt = 0;      // scaled clock, for WaitSeconds
        std::function<bool()> condition;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        coro::suspend_always await_transform(NextFrame);
        coro::suspend_always await_transform(WaitSeconds w);
        struct UntilAwaiter {
            bool ready;
            bool await_ready() const noexcept { return ready; }
            void await_suspend(coro::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        UntilAwaiter await_transform(WaitUntil w);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

struct RoutineEntry;

// Stops the routine it was returned for. Empty when copied into a clone.
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(const RoutineHandle&) {}
    RoutineHandle& operator=(const RoutineHandle& other) {
        if (this != &other) entry_ = other.entry_;
        return *this;
    }
    RoutineHandle(RoutineHandle&&) = default;
    RoutineHandle& operator=(RoutineHandle&&) = default;

    // True while the routine has neither finished nor been stopped.
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    void Stop();
    void Reset() { entry_.reset(); }

private:
    friend class RoutineScheduler;
    explicit RoutineHandle(std::weak_ptr<RoutineEntry> e) : entry_(std::move(e)) {}
    std::weak_ptr<RoutineEntry> entry_;
};

struct RoutineEntry {
    Routine::Handle handle;
    ObjectId owner;
    bool running = false;  // its body is on the stack right now
    bool stopRequested = false;
    bool dead = false;
    RoutineScheduler* scheduler = nullptr;
    long long startFrame = 0;  // the scheduler's clock when it was started
    double startClock = 0;
};

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // The clock the waits are measured against; set by the scene each frame.
    void SetClock(double scaledNow, long long frame) {
        now_ = scaledNow;
        frame_ = frame;
    }
    double Now() const { return now_; }
    long long Frame() const { return frame_; }

    RoutineHandle Start(const Object& owner, Routine routine);
    // The routine is the one started last, in this frame, and is waiting: stopping it and
    // starting the same routine again would leave every wait as it is now.
    bool StartedLastThisFrame(const RoutineHandle& handle) const;
    void ResumeAll();
    void StopAllOf(ObjectId owner);
    void Stop(RoutineEntry& e);
    size_t Count() const;

private:
    void RunUntilWait(const std::shared_ptr<RoutineEntry>& e);
    void Finish(RoutineEntry& e);

    std::vector<std::shared_ptr<RoutineEntry>> entries_;
    double now_ = 0;
    long long frame_ = 0;
    int resuming_ = 0;
};

}  // namespace engine
