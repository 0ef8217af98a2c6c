/*
 * Runs coroutine bodies in slices. Start moves the coroutine frame from a Routine into a shared
 * entry and resumes it; each co_await that suspends leaves in the promise what ends the wait, and
 * ResumeAll tests that against the clock once per frame. The scheduler's list keeps the entries
 * alive while handles hold weak pointers, so a handle that outlives its routine reads as not
 * running. SetClock must come before ResumeAll in a frame, or no wait looks old enough to end.
 */
#include "platform/core/routine.hpp"

#include <algorithm>

namespace engine {

coro::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = WaitKind::Frame;
    waitFrame = scheduler->Frame();
    return {};
}

coro::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
    wait = WaitKind::Seconds;
    waitFrame = scheduler->Frame();
    resumeAt = scheduler->Now() + w.seconds;
    return {};
}

Routine::promise_type::UntilAwaiter Routine::promise_type::await_transform(WaitUntil w) {
    // A ready awaiter lets the body go on without suspending. An empty condition does suspend, and
    // ResumeAll then counts it as met in a later frame.
    if (w.condition && w.condition()) return {true};
    wait = WaitKind::Until;
    waitFrame = scheduler->Frame();
    condition = std::move(w.condition);
    return {false};
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool RoutineHandle::IsRunning() const {
    auto e = entry_.lock();
    return e && !e->dead && !e->stopRequested;
}

void RoutineHandle::Stop() {
    if (auto e = entry_.lock()) {
        if (!e->dead) e->scheduler->Stop(*e);
    }
    entry_.reset();
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_) {
        if (!e->dead && e->handle) e->handle.destroy();
        e->dead = true;
    }
}

RoutineHandle RoutineScheduler::Start(const Object& owner, Routine routine) {
    auto e = std::make_shared<RoutineEntry>();
    e->handle = routine.Release();
    e->owner = owner.Id();
    e->scheduler = this;
    e->startFrame = frame_;
    e->startClock = now_;
    if (!e->handle) {
        e->dead = true;
        return RoutineHandle(e);
    }
    e->handle.promise().scheduler = this;
    // Listed before its first slice, so a StopAllOf called from its own body finds it.
    entries_.push_back(e);
    RunUntilWait(e);
    return RoutineHandle(e);
}

bool RoutineScheduler::StartedLastThisFrame(const RoutineHandle& handle) const {
    const std::shared_ptr<RoutineEntry> e = handle.entry_.lock();
    return e && !entries_.empty() && entries_.back() == e && !e->dead && !e->running &&
           !e->stopRequested && e->startFrame == frame_ && e->startClock == now_;
}

void RoutineScheduler::RunUntilWait(const std::shared_ptr<RoutineEntry>& e) {
    e->running = true;
    e->handle.promise().wait = Routine::WaitKind::None;
    e->handle.resume();
    e->running = false;
    // A stop asked for by the running body is carried out here: a coroutine may be destroyed only
    // while suspended.
    if (e->stopRequested || e->handle.done()) Finish(*e);
}

void RoutineScheduler::Finish(RoutineEntry& e) {
    if (e.dead) return;
    e.dead = true;
    e.handle.destroy();
    e.handle = {};
}

void RoutineScheduler::Stop(RoutineEntry& e) {
    if (e.dead) return;
    if (e.running) {
        e.stopRequested = true;  // its body is on the stack: end it when it next waits
    } else {
        Finish(e);
    }
}

void RoutineScheduler::StopAllOf(ObjectId owner) {
    for (auto& e : entries_) {
        if (!e->dead && e->owner == owner) Stop(*e);
    }
}

void RoutineScheduler::ResumeAll() {
    ++resuming_;
    const size_t count = entries_.size();  // routines started during this pass wait for the next
    for (size_t i = 0; i < count; ++i) {
        // A copy of the pointer, since a resumed body may start routines and make entries_
        // reallocate.
        std::shared_ptr<RoutineEntry> e = entries_[i];
        if (e->dead) continue;
        if (!Object::Find(e->owner)) {
            Finish(*e);
            continue;
        }
        auto& p = e->handle.promise();
        // A wait begun in frame 10 is first tested in frame 11, even if ResumeAll runs again in
        // frame 10.
        if (p.waitFrame >= frame_) continue;
        bool ready = false;
        switch (p.wait) {
            case Routine::WaitKind::Frame:
                ready = true;
                break;
            case Routine::WaitKind::Seconds:
                ready = now_ + 1e-5 >= p.resumeAt;
                break;
            case Routine::WaitKind::Until:
                ready = !p.condition || p.condition();
                break;
            case Routine::WaitKind::None:
                ready = true;
                break;
        }
        if (ready) RunUntilWait(e);
    }
    // Only the outermost pass erases; a nested one would shift the entries under the outer loop's
    // index.
    if (--resuming_ == 0) {
        std::erase_if(entries_, [](const std::shared_ptr<RoutineEntry>& e) { return e->dead; });
    }
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->dead; }));
}

}  // namespace engine
