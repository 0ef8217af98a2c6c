/*
 * Checks how sequences in the static GameUI::Sequences are driven: by real time, but not during a
 * pause, and all at once by Clean. AddListed builds a logging sequence, lists it and has its last
 * callback take it off again; tests then step the scene and compare the log and the list. A hub
 * must be present in the started scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/scene.hpp"
#include "platform/tween/tweens.hpp"
#include "ui/game_ui.hpp"

namespace {

using engine::Sequence;
using ui::GameUI;

// A started scene with a hub; the shared list starts and ends empty.
class RealTimeSequences : public ::testing::Test {
protected:
    RealTimeSequences() {
        GameUI::Sequences.clear();
        scene.CreateObject("hub").AddComponent<GameUI>();
        scene.Start();
    }
    ~RealTimeSequences() override { GameUI::Sequences.clear(); }

    // A listed sequence of `seconds` with a step at 1 s, logging as it goes; its last step
    // takes it off the list, as every owner's does.
    Sequence AddListed(const std::string& tag, float seconds) {
        Sequence s = scene.GetTweens().CreateSequence();
        s.AppendInterval(seconds);
        // With a length of exactly 1 s this shares its moment with the end callback, and the log
        // expects it first.
        s.InsertCallback(1, [this, tag] { log.push_back(tag + ":step"); });
        // The handle is captured by value, and erase finds the list's copy by comparing handles,
        // so both must refer to the same sequence.
        s.AppendCallback([this, tag, s] {
            log.push_back(tag + ":end");
            std::erase(GameUI::Sequences, s);
        });
        GameUI::Sequences.push_back(s);
        return s;
    }

    engine::Scene scene;
    std::vector<std::string> log;
};

TEST_F(RealTimeSequences, AdvanceByRealTimeWhateverTheTimeScale) {
    AddListed("a", 1);
    scene.GetTime().SetTimeScale(0.5f);
    // Game time has reached only 0.375 s here and 0.5 s after the next step, so an end at that
    // point can only come from real time.
    for (int i = 0; i < 3; ++i) scene.Step(0.25f);
    EXPECT_TRUE(log.empty()) << "0.75 s of real time";
    scene.Step(0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"a:step", "a:end"}));
    EXPECT_TRUE(GameUI::Sequences.empty());
}

TEST_F(RealTimeSequences, HoldStillWhileTheGameIsPaused) {
    Sequence s = AddListed("a", 1);
    scene.Step(0.25f);
    scene.GetTime().SetTimeScale(0);
    for (int i = 0; i < 4; ++i) scene.Step(0.25f);
    // Undoing a time scale of 0 by division has no finite result, so elapsed time could turn into
    // NaN; it must stay at the 0.25 s reached before the pause.
    EXPECT_FALSE(std::isnan(s.Elapsed()));
    EXPECT_FLOAT_EQ(s.Elapsed(), 0.25f);
    EXPECT_TRUE(log.empty());

    scene.GetTime().SetTimeScale(1);
    // Three more steps bring 0.25 s to 1 s, which shows that the four paused steps counted for
    // nothing.
    for (int i = 0; i < 3; ++i) scene.Step(0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"a:step", "a:end"})) << "resumes where it stood";
}

TEST_F(RealTimeSequences, CleanCompletesTheListedSequencesInOrder) {
    AddListed("a", 5);
    Sequence killed = AddListed("k", 5);
    // A killed sequence runs no callbacks, so it never takes itself off the list: Clean has to
    // pass over it and still reach "b".
    killed.Kill();
    AddListed("b", 2);

    GameUI::Clean();
    EXPECT_EQ(log, (std::vector<std::string>{"a:step", "a:end", "b:step", "b:end"}));
    EXPECT_EQ(GameUI::Sequences.size(), 1u) << "only the killed handle is left";

    GameUI::Sequences.clear();
    // An empty list is valid input and adds nothing to the log.
    GameUI::Clean();
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(RealTimeSequences, EntriesDieWithTheirScene) {
    {
        engine::Scene other;
        other.CreateObject("hub").AddComponent<GameUI>();
        other.Start();
        Sequence s = other.GetTweens().CreateSequence().AppendInterval(5);
        // Left unfinished on purpose: the inner scene ends while this handle is still listed, and
        // the entry must not stay behind for a later pass over the list.
        GameUI::Sequences.push_back(s);
    }
    AddListed("a", 5);
    EXPECT_EQ(GameUI::Sequences.size(), 1u) << "only the live scene's";
}

}  // namespace
