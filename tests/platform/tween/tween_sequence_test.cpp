/*
 * Exercises sequences, timelines on which tweens, gaps and callbacks are placed and then played as
 * one. Each test builds a sequence with chained calls, moves time forward with Step, and reads
 * back positions, the log and the number of active tweens. Building has to be finished before the
 * first Step, since a started sequence ignores further placements. Once placed, a tween is run,
 * completed or killed through its sequence, although operations on its target can still take it
 * out. Table-driven tests run their cases in one scene, so those that use the log clear it before
 * each case.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tween_fixture.hpp"

namespace {

using engine::Ease;
using engine::Sequence;
using engine::Transform;
using engine::Tween;
using Log = std::vector<std::string>;

class SequenceTest : public test::TweenFixture {
public:
    // Linear, so that position follows time directly: Move(t, 10, 1) from 0 stands at 5 after half
    // a second. It is public because the placement cases call it through a SequenceTest&, where
    // protected access from the derived test class would not compile.
    Tween Move(Transform& t, float x, float duration) {
        return tweens.MoveTo(t, {x, 0, 0}, duration).SetEase(Ease::Linear);
    }
};

TEST_F(SequenceTest, EverythingCrossedInOneLongFrameHappensInTimeOrder) {
    Transform& a = Make();
    Transform& b = Make();
    // Placed out of time order on purpose.
    Sequence seq = tweens.CreateSequence();
    seq.InsertCallback(1.0f, Note("callback at 1"))
        .InsertCallback(0.5f, Note("callback at 0.5"))
        .Insert(0.5f, Move(b, 1, 0.5f).OnComplete(Note("b done")))
        .Insert(0.0f, Move(a, 1, 0.5f).OnComplete(Note("a done")))
        .InsertCallback(0.0f, Note("callback at 0"))
        .OnComplete(Note("sequence done"));
    // The tween on b ends at 0.5 + 0.5 = 1, the same time as the last callback, so the duration is
    // the latest end and not a sum.
    EXPECT_EQ(seq.Duration(), 1.0f);
    // A single frame five times the sequence's length crosses every part at once, so the logged
    // order can only come from the times, not from separate frames.
    Step(5.0f);
    // At 0.5 the tween ending there comes before the callback placed there.
    EXPECT_EQ(log, (Log{"callback at 0", "a done", "callback at 0.5", "b done", "callback at 1",
                        "sequence done"}));
    EXPECT_EQ(a.Position().x, 1.0f);
    EXPECT_EQ(b.Position().x, 1.0f);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(SequenceTest, CallbacksAtTheStartAndTheEndFireOnceWhenThePlayheadCrossesThem) {
    Transform& a = Make();
    tweens.CreateSequence()
        .AppendCallback(Note("start"))
        .Append(Move(a, 1, 1))
        .AppendCallback(Note("end"));
    // The callback sits exactly at 0, where the playhead starts, so any first step has to count as
    // crossing it.
    Step(0.001f);
    EXPECT_EQ(log, Log{"start"});
    Step(0.5f);
    EXPECT_EQ(log, Log{"start"});
    // The steps now add up to 1 s: the playhead stops on the end without passing it, and the
    // callback placed there must still fire.
    Step(0.499f);
    EXPECT_EQ(log, (Log{"start", "end"}));
    Step(1.0f);
    EXPECT_EQ(log, (Log{"start", "end"}));
}

TEST_F(SequenceTest, ATweenTakesItsStartValuesWhenThePlayheadReachesIt) {
    Transform& a = Make();
    Tween second = Move(a, 3, 1);  // created while a is still at 0
    tweens.CreateSequence()
        .Append(Move(a, 1, 1))
        .AppendCallback([&] {
            // Moves a off the first tween's path, so that a y of 5 can only be picked up by
            // reading the start values at this moment.
            a.SetPosition({a.Position().x, 5, 0});
        })
        .Append(second);
    // Had the second tween kept its values from creation, (0, 0, 0), half of it would give (1.5,
    // 0, 0) instead.
    Step(1.5f);
    // From where the first tween and the callback left it, (1, 5, 0), half way to (3, 0, 0).
    test::ExpectNear(a.Position(), {2, 2.5f, 0});
}

TEST_F(SequenceTest, LeftoverTimeCarriesIntoTheNextPartSoNothingDrifts) {
    Transform& a = Make();
    tweens.CreateSequence().Append(Move(a, 1, 0.05f)).Append(Move(a, 2, 1));
    Step(0.1f);  // ends the first tween 0.05 s in, and plays 0.05 s of the second
    EXPECT_NEAR(a.Position().x, 1.05f, 1e-5f);

    // A hundred 10 ms steps in 60 Hz frames: done after 1 s, not after a hundred frames.
    int steps = 0;
    Sequence chain = tweens.CreateSequence();
    Transform& b = Make();
    // Each part is shorter than a frame, so a frame of 16.7 ms ends one or two of them and must
    // pass its remainder on.
    for (int i = 0; i < 100; ++i)
        chain.Append(Move(b, static_cast<float>(i + 1), 0.01f).OnComplete([&] { ++steps; }));
    // 59 frames make 0.983 s, which ends about 98 parts; with the leftovers dropped it would be
    // one part per frame, 59 in all.
    Step(1.0f / 60.0f, 59);
    EXPECT_LT(steps, 100);
    EXPECT_GT(steps, 95);
    // Two frames where one would do on paper, because the summed float steps may fall just short
    // of 1 s.
    Step(1.0f / 60.0f, 2);
    EXPECT_EQ(steps, 100);
    EXPECT_FALSE(chain.IsActive());
    EXPECT_EQ(b.Position().x, 100.0f);
}

TEST_F(SequenceTest, TimeScaleFactorSpeedsTheWholeSequence) {
    Transform& a = Make();
    Sequence seq = tweens.CreateSequence().Append(Move(a, 10, 1)).SetTimeScale(2);
    Step(0.25f);
    EXPECT_NEAR(a.Position().x, 5.0f, 1e-5f);
    // Elapsed counts the sequence's own time: 0.25 s of frame time at factor 2 is 0.5 s.
    EXPECT_NEAR(seq.Elapsed(), 0.5f, 1e-6f);
    seq.SetTimeScale(0.5f);
    // The new factor applies only to time still to come: 0.5 s at one half adds 0.25 s to the 0.5
    // s already played, which gives 7.5 without a jump.
    Step(0.5f);
    EXPECT_NEAR(a.Position().x, 7.5f, 1e-5f);
}

TEST_F(SequenceTest, LoopsRestartFromTheStartValuesTakenTheFirstTime) {
    Transform& a = Make();
    Sequence seq =
        tweens.CreateSequence().InsertCallback(0, Note("loop")).Append(Move(a, 10, 1)).SetLoops(2);
    Step(1.5f);
    // The first loop left a at 10. A second loop that read its start again would run from 10 to 10
    // and stand still; 5 shows that it runs from 0.
    EXPECT_NEAR(a.Position().x, 5.0f, 1e-4f);
    EXPECT_EQ(log, (Log{"loop", "loop"}));
    EXPECT_EQ(seq.CompletedLoops(), 1);
    Step(0.5f);
    EXPECT_EQ(a.Position().x, 10.0f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, ANestedTweensOwnDelayAndLoopsAreItsSpan) {
    Transform& a = Make();
    Sequence seq = tweens.CreateSequence()
                       .Append(Move(a, 10, 1).SetDelay(0.5f).SetLoops(2))
                       .AppendCallback(Note("after"));
    // The 0.5 s delay counts once and the 1 s loop twice: 0.5 + 2 * 1 = 2.5.
    EXPECT_EQ(seq.Duration(), 2.5f);
    Step(0.4f);
    EXPECT_EQ(a.Position().x, 0.0f);
    Step(0.6f);  // 0.5 s into the first loop
    EXPECT_NEAR(a.Position().x, 5.0f, 1e-5f);
    Step(1.0f);  // 0.5 s into the second
    EXPECT_NEAR(a.Position().x, 5.0f, 1e-4f);
    EXPECT_TRUE(log.empty());
    Step(0.5f);
    EXPECT_EQ(log, Log{"after"});
}

TEST_F(SequenceTest, PlacementSetsTheDuration) {
    struct Case {
        const char* name;
        std::function<void(SequenceTest&, Sequence&, Transform&)> build;
        float duration;
    };
    // Join starts where the last placed tween starts, not where it ends: that one begins at 1, so
    // a joined tween of 2 s ends at 3. Insert at 3 leaves a gap after the first tween and ends at
    // 4. A callback has no length but still stretches the sequence to its own time.
    const Case cases[] = {
        {"append, append",
         [](SequenceTest& f, Sequence& s, Transform& t) {
             s.Append(f.Move(t, 1, 1)).Append(f.Move(t, 1, 0.5f));
         },
         1.5f},
        {"insert past the end",
         [](SequenceTest& f, Sequence& s, Transform& t) {
             s.Append(f.Move(t, 1, 1)).Insert(3, f.Move(t, 1, 1));
         },
         4.0f},
        {"join runs with the last placed",
         [](SequenceTest& f, Sequence& s, Transform& t) {
             s.Append(f.Move(t, 1, 1)).Append(f.Move(t, 1, 0.5f)).Join(f.Move(t, 1, 2));
         },
         3.0f},
        {"interval and callback",
         [](SequenceTest& f, Sequence& s, Transform& t) {
             s.Append(f.Move(t, 1, 1)).AppendInterval(0.25f).AppendCallback([] {});
         },
         1.25f},
        {"callback alone",
         [](SequenceTest&, Sequence& s, Transform&) { s.InsertCallback(2, [] {}); }, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Never stepped: the duration has to be right from placement alone.
        Sequence seq = tweens.CreateSequence();
        c.build(*this, seq, Make());
        EXPECT_EQ(seq.Duration(), c.duration);
    }
}

// ---- controls -----------------------------------------------------------------------------------

struct EndCase {
    const char* name;
    // Takes the manager as well as the sequence, because the CompleteAll cases act on everything
    // that runs.
    std::function<void(engine::Tweens&, Sequence&)> act;
    Log log;
    // Where a and b must stand after the action. Both head for 10; 5 and 0 mean that they stay as
    // they were at 0.5 s, with a half way and b not yet reached.
    float ax, bx;
};

const EndCase kEndCases[] = {
    {"Complete",
     [](engine::Tweens&, Sequence& s) { s.Complete(); },
     {"a done", "step", "b done", "sequence done"},
     10,
     10},
    {"Kill", [](engine::Tweens&, Sequence& s) { s.Kill(); }, {}, 5, 0},
    {"Kill(complete)",
     [](engine::Tweens&, Sequence& s) { s.Kill(true); },
     {"a done", "step", "b done", "sequence done"},
     10,
     10},
    {"CompleteAll",
     [](engine::Tweens& tw, Sequence&) { tw.CompleteAll(true); },
     {"a done", "step", "b done", "sequence done", "march done"},
     10,
     10},
    // Clearing a level: the callback steps are skipped, every OnComplete still runs.
    {"CompleteAll without callbacks",
     [](engine::Tweens& tw, Sequence&) { tw.CompleteAll(false); },
     {"a done", "b done", "sequence done", "march done"},
     10,
     10},
};

TEST_F(SequenceTest, CompleteKillAndCompleteAllEndASequenceDifferently) {
    for (const EndCase& c : kEndCases) {
        SCOPED_TRACE(c.name);
        log.clear();
        Transform& a = Make();
        Transform& b = Make();
        Transform& marcher = Make();
        Tween ta = Move(a, 10, 1).OnComplete(Note("a done"));
        Tween tb = Move(b, 10, 1).OnComplete(Note("b done"));
        Sequence seq = tweens.CreateSequence()
                           .Append(ta)
                           .AppendCallback(Note("step"))
                           .Append(tb)
                           .OnComplete(Note("sequence done"));
        // Runs outside the sequence, so "march done" in the log tells whether an action reached
        // beyond it.
        Tween march = Move(marcher, 10, 5).OnComplete(Note("march done"));
        Step(0.5f);
        c.act(tweens, seq);
        EXPECT_EQ(log, c.log);
        EXPECT_NEAR(a.Position().x, c.ax, 1e-5f);
        EXPECT_NEAR(b.Position().x, c.bx, 1e-5f);
        EXPECT_FALSE(seq.IsActive());
        EXPECT_FALSE(ta.IsActive());  // nested tweens die with their sequence
        EXPECT_FALSE(tb.IsActive());
        // Still running after the cases that act on the sequence alone, so it has to go before the
        // count; where CompleteAll has already ended it, this does nothing.
        march.Kill();
        EXPECT_EQ(tweens.ActiveCount(), 0u);
    }
}

TEST_F(SequenceTest, RewindRestoresEveryReachedTweenAndReplaysTheCallbacks) {
    Transform& a = Make();
    Transform& b = Make({0, 1, 0});
    Sequence seq = tweens.CreateSequence()
                       .InsertCallback(0, Note("start"))
                       .Append(Move(a, 10, 1))
                       .Append(tweens.MoveTo(b, {10, 1, 0}, 1).SetEase(Ease::Linear))
                       .SetDelay(0.5f);
    // 0.5 s of delay, 1 s for a and 0.5 s of b's second.
    Step(2.0f);  // a done, b half way
    EXPECT_EQ(a.Position().x, 10.0f);
    seq.Rewind();
    EXPECT_EQ(a.Position().x, 0.0f);
    EXPECT_EQ(b.Position(), glm::vec3(0, 1, 0));
    // Rewinding does not run the callback at 0 itself; that happens when the playhead passes it
    // again after the delay.
    EXPECT_EQ(log, Log{"start"});
    Step(0.4f);  // the delay again
    EXPECT_EQ(log, Log{"start"});
    // 0.75 s since the rewind, 0.25 s of it past the delay, so a is at 2.5.
    Step(0.35f);
    EXPECT_EQ(log, (Log{"start", "start"}));
    EXPECT_NEAR(a.Position().x, 2.5f, 1e-5f);
    // Without the delay the next 0.25 s goes straight to a, which gives the same 2.5.
    seq.Rewind(false);
    Step(0.25f);
    EXPECT_NEAR(a.Position().x, 2.5f, 1e-5f);
}

TEST_F(SequenceTest, ASequenceCannotChangeOnceItHasStarted) {
    Transform& a = Make();
    Transform& b = Make();
    Sequence seq = tweens.CreateSequence().Append(Move(a, 1, 1));
    Step(0.1f);
    Tween loose = Move(b, 10, 1);
    // All three placements are ignored: the duration stays at 1, "late" is never logged, and the
    // refused tween keeps running by itself.
    seq.Append(loose).AppendInterval(5).AppendCallback(Note("late"));
    EXPECT_EQ(seq.Duration(), 1.0f);
    Step(0.5f);
    EXPECT_NEAR(b.Position().x, 5.0f, 1e-5f);  // runs on its own
    Step(1.0f);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(seq.IsActive());

    // Nor may a tween belong to two sequences.
    Tween shared = Move(a, 1, 1);
    Sequence first = tweens.CreateSequence().Append(shared);
    // The first sequence already holds the tween, so this Append adds nothing and the second one
    // stays empty.
    Sequence second = tweens.CreateSequence().Append(shared);
    EXPECT_EQ(first.Duration(), 1.0f);
    EXPECT_EQ(second.Duration(), 0.0f);
}

TEST_F(SequenceTest, TargetOperationsTakeANestedTweenOutAndTheSequencePlaysOn) {
    struct Case {
        const char* name;
        std::function<int(engine::Tweens&, Transform&)> act;
        // The number of tweens the call reports to have acted on; 0 for the rewind, which leaves
        // nested tweens alone.
        int acted;
        float ax;  // where a ends up
        Log log;
    };
    const Case cases[] = {
        {"kill",
         [](engine::Tweens& tw, Transform& t) { return tw.KillTarget(t); },
         1,
         2.5f,
         {"b done", "sequence done"}},
        {"complete",
         [](engine::Tweens& tw, Transform& t) { return tw.CompleteTarget(t); },
         1,
         10,
         {"a done", "b done", "sequence done"}},
        {"rewind leaves it to its sequence",
         [](engine::Tweens& tw, Transform& t) { return tw.RewindTarget(t); },
         0,
         10,
         {"a done", "b done", "sequence done"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        Transform& a = Make();
        Transform& b = Make();
        tweens.CreateSequence()
            .Append(Move(a, 10, 1).OnComplete(Note("a done")))
            .Append(Move(b, 10, 1).OnComplete(Note("b done")))
            .OnComplete(Note("sequence done"));
        Step(0.25f);
        EXPECT_EQ(c.act(tweens, a), c.acted);
        // With the first 0.25 s this makes 2.25 s, enough to finish the whole 2 s even when a's
        // tween keeps its place.
        Step(0.25f, 8);
        EXPECT_NEAR(a.Position().x, c.ax, 1e-5f);
        EXPECT_EQ(b.Position().x, 10.0f);
        EXPECT_EQ(log, c.log);
    }
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// ---- safety -------------------------------------------------------------------------------------

TEST_F(SequenceTest, ANestedTweenWhoseTargetDiesIsSkippedQuietly) {
    Transform& a = Make();
    Transform& b = Make();
    tweens.CreateSequence()
        .Append(Move(a, 10, 1).OnComplete(Note("a done")))
        .Append(Move(b, 10, 1))
        .AppendCallback(Note("end"));
    Step(0.5f);
    // The target goes while its tween is half way. The rest of the sequence must still play, and
    // "a done" must not be logged.
    DestroyNow(a);
    Step(2.0f);
    EXPECT_EQ(b.Position().x, 10.0f);
    EXPECT_EQ(log, Log{"end"});
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(SequenceTest, ACallbackMayKillOrCompleteItsOwnSequence) {
    struct Case {
        const char* name;
        std::function<void(Sequence&)> act;
        Log log;
    };
    // Kill drops everything still to come, Complete runs the remaining callback and OnComplete at
    // once, and Rewind plays the whole sequence a second time.
    const Case cases[] = {
        {"kill", [](Sequence& s) { s.Kill(); }, {"one"}},
        {"complete", [](Sequence& s) { s.Complete(); }, {"one", "two", "done"}},
        {"rewind", [](Sequence& s) { s.Rewind(); }, {"one", "one", "two", "done"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        Sequence seq = tweens.CreateSequence();
        bool acted = false;
        seq.InsertCallback(0.1f,
                           [&, act = c.act] {
                               log.push_back("one");
                               // Lets the action happen only once; in the rewind case the callback
                               // is reached again and would otherwise rewind without end.
                               if (acted) return;
                               acted = true;
                               act(seq);
                           })
            .InsertCallback(0.2f, Note("two"))
            .OnComplete(Note("done"));
        // Crosses the callback at 0.1 but not the one at 0.2, so "two" appears only if the
        // sequence goes on or is completed.
        Step(0.15f);
        Step(1.0f);
        EXPECT_EQ(log, c.log);
        EXPECT_FALSE(seq.IsActive());
    }
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(SequenceTest, AnEmptyForeverLoopTakesOneLoopPerUpdate) {
    int loops = 0;
    Sequence seq = tweens.CreateSequence().AppendCallback([&] { ++loops; }).SetLoops(-1);
    // A loop of zero length uses up no time, so an update that looped until its time was spent
    // would never return. One loop per update gives 3 here.
    Step(0.1f, 3);
    EXPECT_EQ(loops, 3);
    seq.Kill();
}

}  // namespace
