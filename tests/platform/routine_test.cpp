/*
 * Checks the timing and lifetime of routines, the rules for changing an event's listeners while it
 * is raised, and the repeatability of the seeded random source. The routine tests share a fixture
 * with a started scene and one host component, and step it in frames of 0.02 s. A routine runs up
 * to its first unmet wait inside StartRoutine, then moves on only as frames are stepped, so the
 * tests count one run before the first frame.
 */
#include <gtest/gtest.h>

#include "common/probe.hpp"
#include "platform/core/event.hpp"
#include "platform/core/scene.hpp"

namespace {

struct Host : engine::ComponentOf<Host> {
    std::vector<std::string> log;
    bool flag = false;

    engine::Routine Waits() {
        log.push_back("start@" + std::to_string(GetScene().GetTime().FrameCount()));
        co_await engine::NextFrame{};
        log.push_back("frame@" + std::to_string(GetScene().GetTime().FrameCount()));
        co_await engine::WaitSeconds{0.1f};
        log.push_back("seconds@" + std::to_string(GetScene().GetTime().FrameCount()));
        co_await engine::WaitUntil{[this] { return flag; }};
        log.push_back("until@" + std::to_string(GetScene().GetTime().FrameCount()));
    }

    // The counter is borrowed and written at each resume, so it must outlive the last one.
    engine::Routine Forever(int* count) {
        for (;;) {
            ++*count;
            co_await engine::NextFrame{};
        }
    }

    engine::Routine StopsItself() {
        log.push_back("before");
        // Called from within the routine being stopped: the body runs on to its next co_await and
        // ends there.
        StopAllRoutines();
        co_await engine::NextFrame{};
        log.push_back("after");  // never reached
    }
};

struct RoutineFixture : ::testing::Test {
    engine::Scene scene;
    // Owned by the scene. A test that destroys the owner must not use this pointer after the next
    // frame.
    Host* host = nullptr;
    void SetUp() override {
        host = &scene.CreateObject("host").AddComponent<Host>();
        scene.Start();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Step(0.02f);
    }
};

TEST_F(RoutineFixture, WaitsResumeOnTheDocumentedFrames) {
    host->StartRoutine(host->Waits());
    Frames(1);  // frame 1: NextFrame resumes, WaitSeconds(0.1) begins at t = 0.02
    Frames(4);  // t = 0.10: not yet 0.12
    EXPECT_EQ(host->log, (std::vector<std::string>{"start@0", "frame@1"}));
    Frames(1);  // frame 6, t = 0.12
    // Set between frames, so the wait notices it in the next one, frame 7.
    host->flag = true;
    Frames(1);
    EXPECT_EQ(host->log, (std::vector<std::string>{"start@0", "frame@1", "seconds@6", "until@7"}));
    EXPECT_EQ(scene.Routines().Count(), 0u) << "a finished routine frees its frame";
}

TEST_F(RoutineFixture, UntilThatAlreadyHoldsDoesNotWait) {
    host->flag = true;
    host->log.clear();
    // The host is passed as a parameter because a coroutine copies its parameters into its frame,
    // while the captures of a lambda coroutine die with the lambda object.
    struct Local {
        static engine::Routine Run(Host* h) {
            co_await engine::WaitUntil{[h] { return h->flag; }};
            h->log.push_back("passed");
        }
    };
    host->StartRoutine(Local::Run(host));
    // No frame was stepped: the whole routine ran inside StartRoutine.
    EXPECT_EQ(host->log, (std::vector<std::string>{"passed"}));
}

TEST_F(RoutineFixture, StopByHandleStopAllAndDeathOfTheOwner) {
    int a = 0, b = 0;
    auto ha = host->StartRoutine(host->Forever(&a));
    host->StartRoutine(host->Forever(&b));
    Frames(2);
    ha.Stop();
    EXPECT_FALSE(ha.IsRunning());
    Frames(2);
    // One run at the start plus two frames make 3; the other went on for two more frames and has
    // 5.
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 5);
    host->StopAllRoutines();
    Frames(1);
    EXPECT_EQ(b, 5);

    int c = 0;
    auto hc = host->StartRoutine(host->Forever(&c));
    scene.Destroy(host->Owner());
    Frames(2);
    EXPECT_EQ(c, 2) << "resumed once more in the frame whose end destroys the owner";
    EXPECT_FALSE(hc.IsRunning());
    EXPECT_EQ(scene.Routines().Count(), 0u);
}

TEST_F(RoutineFixture, HidingTheOwnerEndsItsRoutines) {
    int a = 0;
    auto h = host->StartRoutine(host->Forever(&a));
    host->Owner().SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_FALSE(host->StartRoutine(host->Forever(&a)).IsRunning())
        << "no routine on a hidden component";
}

TEST_F(RoutineFixture, ARoutineMayStopItselfAndEndsAtItsNextWait) {
    host->StartRoutine(host->StopsItself());
    Frames(2);
    EXPECT_EQ(host->log, (std::vector<std::string>{"before"}));
    EXPECT_EQ(scene.Routines().Count(), 0u);
}

TEST(Event, AddAndRemoveWhileRaisingAreSafeAndDefined) {
    engine::Event<> event;
    std::vector<int> calls;
    // Declared ahead of its listener because the first listener captures it by reference; the real
    // token is stored before the first raise.
    engine::Event<>::Token second = 0;
    event.Add([&] {
        calls.push_back(1);
        event.Remove(second);                    // not yet reached: not called
        event.Add([&] { calls.push_back(3); });  // first called at the next raise
    });
    second = event.Add([&] { calls.push_back(2); });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1}));
    calls.clear();
    event.Raise();
    // This raise adds another listener that logs 3, which again has to wait for the next raise, so
    // 3 appears once.
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    engine::Event<> none;
    none.Raise();  // no listener: nothing happens
}

struct Listener : engine::ComponentOf<Listener> {
    int heard = 0;
    void Hear(int v) { heard += v; }
};

TEST(Event, MemberListenersAreSkippedOnceTheirOwnerDiedAndCopiesStartEmpty) {
    engine::Scene scene;
    auto& obj = scene.CreateObject("l");
    auto& l = obj.AddComponent<Listener>();
    engine::Event<int> event;
    event.Add(&l, &Listener::Hear);
    event.Raise(2);
    EXPECT_EQ(l.heard, 2);
    // A copied event does not take over the listeners of its source.
    engine::Event<int> copy = event;
    EXPECT_FALSE(copy.HasListeners());
    event.Remove(&l, &Listener::Hear);
    event.Raise(5);
    EXPECT_EQ(l.heard, 2);
    event.Add(&l, &Listener::Hear);
    scene.Start();
    scene.Destroy(obj);
    scene.Step(0.01f);
    // The listener's own count cannot be checked here, since the component went with its object.
    event.Raise(1);  // owner gone: skipped, no crash
}

TEST(Random, SeededSourceRepeatsAndRangesHoldTheirBounds) {
    engine::Random a(42), b(42);
    for (int i = 0; i < 1000; ++i) {
        const int x = a.Range(3, 7);
        EXPECT_EQ(x, b.Range(3, 7));
        EXPECT_GE(x, 3);
        EXPECT_LT(x, 7);
        const float f = a.Range(-1.0f, 1.0f);
        // The second source repeats each draw of the first, even where the result is dropped;
        // otherwise the two would fall out of step and the next comparison would fail.
        b.Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
        const glm::vec2 p = a.InsideUnitCircle();
        b.InsideUnitCircle();
        EXPECT_LE(p.x * p.x + p.y * p.y, 1.0f);
    }
    // An empty integer range gives its lower bound, although the upper bound is otherwise
    // excluded.
    EXPECT_EQ(a.Range(5, 5), 5);
}

}  // namespace
