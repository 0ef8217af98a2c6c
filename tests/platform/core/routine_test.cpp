/*
 * Checks how coroutines started on a component wait, resume and end. Host supplies the routine
 * bodies, and Hosted puts one Host in a started scene that the tests advance in steps of 0.02.
 * Routines report through the host's log or a counter, so a test starts one, steps the scene and
 * compares what was recorded. Handles and the scene's routine count show whether a routine is
 * still held.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/probe.hpp"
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

    // Counts once before the first wait and once per resume: started and stepped twice, the
    // counter stands at 3. Its target must outlive the last frame in which the routine runs.
    engine::Routine Forever(int* count) {
        for (;;) {
            ++*count;
            co_await engine::NextFrame{};
        }
    }

    engine::Routine StopsItself() {
        log.push_back("before");
        // Stopping from inside does not leave the body at once; it runs on to the next co_await
        // and ends there.
        StopAllRoutines();
        co_await engine::NextFrame{};
        log.push_back("after");  // never reached
    }
};

struct Hosted {
    engine::Scene scene;
    Host* host = nullptr;
    Hosted() {
        host = &scene.CreateObject("host").AddComponent<Host>();
        scene.Start();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Step(0.02f);
    }
};

struct RoutineFixture : ::testing::Test, Hosted {};

TEST_F(RoutineFixture, WaitsResumeOnTheDocumentedFrames) {
    host->StartRoutine(host->Waits());
    Frames(1);  // frame 1: NextFrame resumes, WaitSeconds(0.1) begins at t = 0.02
    Frames(4);  // t = 0.10: not yet 0.12
    EXPECT_EQ(host->log, (std::vector<std::string>{"start@0", "frame@1"}));
    Frames(1);  // frame 6, t = 0.12
    // Raised only after frame 6 has run, so the WaitUntil begun in that frame ends in frame 7.
    host->flag = true;
    Frames(1);
    EXPECT_EQ(host->log, (std::vector<std::string>{"start@0", "frame@1", "seconds@6", "until@7"}));
    EXPECT_EQ(scene.Routines().Count(), 0u) << "a finished routine frees its frame";
}

TEST_F(RoutineFixture, UntilThatAlreadyHoldsDoesNotWait) {
    host->flag = true;
    host->log.clear();
    // The host is passed as a parameter because the coroutine frame keeps its own copy of that;
    // the captures of a lambda coroutine would live in the lambda object instead.
    struct Local {
        static engine::Routine Run(Host* h) {
            co_await engine::WaitUntil{[h] { return h->flag; }};
            h->log.push_back("passed");
        }
    };
    host->StartRoutine(Local::Run(host));
    // No frame was stepped: when the condition holds, the body runs on before StartRoutine
    // returns.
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
    // a counts 1 at the start and 2 frames; b counts 1 and all 4 frames, as the handle stops one
    // routine only.
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 5);
    host->StopAllRoutines();
    Frames(1);
    EXPECT_EQ(b, 5);

    int c = 0;
    auto hc = host->StartRoutine(host->Forever(&c));
    // Destruction waits for the end of the frame, so c goes from 1 to 2 in the first step and
    // stays there. host must not be used after that.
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

// A routine that may be left running instead of restarted: the last one started, this frame,
// and still waiting.
TEST(RoutineScheduler, OnlyTheLastRoutineStartedThisFrameCountsAsJustStarted) {
    struct Case {
        const char* name;
        std::function<engine::RoutineHandle(Hosted&, int*)> start;
        bool expected;
    };
    // The first row meets all three conditions; each later row misses at least one of them.
    const Case cases[] = {
        {"last started, this frame",
         [](Hosted& f, int* n) { return f.host->StartRoutine(f.host->Forever(n)); }, true},
        {"another started after it",
         [](Hosted& f, int* n) {
             engine::RoutineHandle h = f.host->StartRoutine(f.host->Forever(n));
             f.host->StartRoutine(f.host->Forever(n));
             return h;
         },
         false},
        {"started a frame ago",
         [](Hosted& f, int* n) {
             engine::RoutineHandle h = f.host->StartRoutine(f.host->Forever(n));
             f.Frames(1);
             return h;
         },
         false},
        {"stopped",
         [](Hosted& f, int* n) {
             engine::RoutineHandle h = f.host->StartRoutine(f.host->Forever(n));
             f.host->StopAllRoutines();
             return h;
         },
         false},
        {"finished without waiting",
         [](Hosted& f, int*) { return f.host->StartRoutine(f.host->StopsItself()); }, false},
        {"never started", [](Hosted&, int*) { return engine::RoutineHandle{}; }, false},
    };
    for (const Case& c : cases) {
        // A new scene per row, so that no row sees routines started by the one before.
        Hosted f;
        int count = 0;
        const engine::RoutineHandle h = c.start(f, &count);
        EXPECT_EQ(f.scene.Routines().StartedLastThisFrame(h), c.expected) << c.name;
    }
}

}  // namespace
