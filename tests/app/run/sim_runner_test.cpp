/*
 * Runs the simulator's command line in the test process and checks exit status, standard output
 * and standard error. Status 2 stands for bad flags, scenes or scripts, 1 for a failed write and 0
 * for a run to the end. Snapshots go to standard output as one JSON object a line, so counting
 * newlines counts dumps, while messages go to standard error.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/run/sim_runner.hpp"
#include "app/scene_file/scene_file.hpp"
#include "common/run_script.hpp"
#include "common/temp_folder.hpp"
#include "common/test_data.hpp"

namespace {

// The folder is declared before the table because some cases name files written into it while the
// table is built, and those files are needed until the last run.
TEST(SimRunner, BadFlagsExitWithStatus2) {
    const test::TempFolder folder;
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // The last case is just over the limit: 10001 s / 0.001 s = 10,001,000 frames, 1,000 more than
    // the 10,000,000 allowed. It is refused as a whole instead of being played up to the limit.
    const Case cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"--dt", "0"},
         "--dt must be a number of seconds greater than 0 and at most 0.1, got \"0\""},
        {{"--dt", "0.25"}, "got \"0.25\""},
        {{"--dt", "fast"}, "got \"fast\""},
        // Above 0 as a double, 0 as the float the game steps by: no wait would ever end.
        {{"--dt", "1e-300"}, "got \"1e-300\""},
        {{"--dt", "5e-324"}, "got \"5e-324\""},
        {{"--seed", "-1"}, "--seed must be a whole number"},
        {{"--seed", "12x"}, "got \"12x\""},
        {{"--scene"}, "--scene"},
        {{"--script", "/nonexistent/run.script"}, "cannot read the script /nonexistent/run.script"},
        {{"--scene", "/nonexistent/scene.json"}, "/nonexistent/scene.json: cannot read"},
        // Given empty (an unset variable), not a request for the default or for no script.
        {{"--scene", ""}, "--scene needs a file name, got \"\""},
        {{"--script", ""}, "--script needs a file name, got \"\""},
        {{"--script", folder.Path("")}, "it is a directory"},
        {{"--script", "/dev/zero"}, "cannot read the script /dev/zero: it is not a regular file"},
        {{"--scene", "/dev/zero"}, "/dev/zero: cannot read the scene file: it is not a regular"},
        {{"--scene", "/proc/self/mem"}, "cannot read the scene file: Input/output error"},
        {{"--dt", "0.001", "--script", folder.Write("long_wait.script", "wait 10001\n")},
         "line 1: wait: 10001 seconds at a step of 0.001 s take more than 10000000 frames"},
    };
    for (const Case& c : cases) {
        const test::SimRun r = test::Sim(c.args);
        EXPECT_EQ(r.status, 2) << c.args[0];
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        // A refused run must leave standard output empty, so that whoever reads the snapshots
        // never gets part of a run.
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

// A value typed on the command line goes back to the terminal escaped and cut: an escape
// sequence in it must not act on the terminal, nor a huge value flood it.
TEST(SimRunner, EchoedFlagValuesAreEscapedAndCut) {
    // On a terminal these bytes would set the window title and then clear the screen. `shown` is
    // the same text with each control byte written out as \x and two hex digits.
    const std::string seq = "\x1B]0;PWNED\x07\x1B[2J";
    const std::string shown = "\\x1B]0;PWNED\\x07\\x1B[2J";
    const std::vector<std::vector<std::string>> cases = {
        {"--seed", seq},
        {"--dt", seq},
        {"--scene", "/nonexistent/" + seq},
        {"--script", "/nonexistent/" + seq},
        {"--autoplay", "--levels", seq},
        {"--autoplay", "--max-minutes", seq},
        {"--autoplay", "--player", seq},
        {"--autoplay", "--report", "/nonexistent/" + seq},
        {seq},  // the command-line library's "not expected"
    };
    // The value takes different ways to the message: number checks, file opening, the autoplay
    // options and the command-line library's own errors. Each of them has to escape it.
    for (const auto& args : cases) {
        const test::SimRun r = test::Sim(args);
        EXPECT_EQ(r.status, 2) << args[0];
        EXPECT_EQ(r.err.find('\x1B'), std::string::npos) << args[0];
        EXPECT_NE(r.err.find(shown), std::string::npos) << r.err;
    }
    // Of the 100,000 digits the message keeps 60, then "..." and the closing quote; the size check
    // catches a second, uncut echo elsewhere in it.
    const test::SimRun longSeed = test::Sim({"--seed", std::string(100000, '7')});
    EXPECT_NE(longSeed.err.find(std::string(60, '7') + "...\""), std::string::npos)
        << longSeed.err.substr(0, 300);
    EXPECT_LT(longSeed.err.size(), 200u);
    const test::SimRun longWord = test::Sim({std::string(100000, 'w')});
    EXPECT_LT(longWord.err.size(), 500u);
}

// Every write fails, as on a full disk.
class FullBuffer : public std::streambuf {
    // The buffer has no room of its own, so each character written ends up here, and returning eof
    // makes the stream go bad.
    int_type overflow(int_type) override { return traits_type::eof(); }
};

// RunSim is called directly so that the test can hand it a failing output stream. The status is 1,
// not 2: the flags were fine and the run itself failed.
TEST(SimRunner, FailedWriteOfTheSnapshotsIsAnInternalFailure) {
    const char* argv[] = {"crowdforge-sim", "--seed", "1"};
    std::istringstream in;
    FullBuffer full;
    std::ostream out(&full);
    std::ostringstream err;
    EXPECT_EQ(app::RunSim(3, argv, in, out, err), 1);
    EXPECT_NE(err.str().find("writing to standard output failed"), std::string::npos) << err.str();
}

TEST(SimRunner, HelpListsTheFlags) {
    const test::SimRun r = test::Sim({"--help"});
    EXPECT_EQ(r.status, 0);
    for (const char* flag : {"--scene", "--seed", "--dt", "--script", "--print-scene"})
        EXPECT_NE(r.out.find(flag), std::string::npos) << flag;
}

// The printed text must equal the built-in scene byte for byte, and it must also pass the file
// loader, so a user can save it, edit it and pass it back with --scene.
TEST(SimRunner, PrintedSceneLoadsBackAsTheDefault) {
    const test::SimRun r = test::Sim({"--print-scene"});
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.out, app::DefaultSceneText());
    const test::TempFolder folder;
    const app::SceneLoad again = app::LoadSceneFile(folder.Write("printed_scene.json", r.out));
    ASSERT_TRUE(again.Ok());
    EXPECT_EQ(again.document, app::LoadDefaultScene().document);
}

// The file has two unrelated faults, a value out of range and a misspelt key. Both must be
// reported in one run, so loading may not stop at the first, and the valid script must not be
// played.
TEST(SimRunner, BadSceneFileListsEveryFault) {
    const test::TempFolder folder;
    const std::string path =
        folder.Write("bad_scene.json",
                     R"({"GameManager": {"moveDuration": 0}, "PileMovement": {"stepDuraton": 1}})");
    const test::SimRun r = test::Sim({"--scene", path, "--script", "-"}, "dump\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("GameManager.moveDuration: must be from 0.01 to 60, got 0"),
              std::string::npos);
    EXPECT_NE(r.err.find("PileMovement.stepDuraton: unknown key (did you mean \"stepDuration\"?)"),
              std::string::npos);
    EXPECT_TRUE(r.out.empty());
}

TEST(SimRunner, ScriptFaultsComeBeforeAnyFrame) {
    const test::SimRun r = test::Sim({"--script", "-"}, "dump\nwait\nframes -1\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.empty()) << "nothing may run before the script is known to be sound";
    EXPECT_NE(r.err.find("line 2: wait: expects SECONDS"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("line 3: frames: N must be 0 or more"), std::string::npos) << r.err;
}

TEST(SimRunner, CommandThatCannotRunStopsAtItsLine) {
    const test::SimRun r = test::Sim({"--seed", "3", "--script", "-"}, "dump\npress retry\ndump\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("line 2: press: the control retry is not shown"), std::string::npos)
        << r.err;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << "the run stops at line 2";
}

// No command before the dump advances the game, so this is the state that starting a session
// leaves behind, with frame and time still 0.
TEST(SimRunner, DumpShowsTheStartState) {
    const test::SimRun r = test::Sim({"--seed", "42", "--script", "-"}, "dump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const app::Json s = app::Json::parse(r.out);
    EXPECT_EQ(s["frame"], 0);
    EXPECT_EQ(s["time"], 0);
    EXPECT_EQ(s["seed"], 42);
    EXPECT_EQ(s["root_z"], 0);
    EXPECT_EQ(s["track_pieces"], 1);
    EXPECT_EQ(s["enemy_root"], app::Json::parse("[0, 0, 0]"));
    // Level 1 as the game manager builds it: one tier-0 warrior, the first pack in the field.
    EXPECT_EQ(s["level_index"], 0);
    EXPECT_EQ(s["levels_played"], 0);
    EXPECT_EQ(s["pack_index"], 0);
    EXPECT_EQ(s["level_label"], "level 1");
    EXPECT_EQ(s["is_fight"], false);
    EXPECT_EQ(s["game_stopped"], false);
    // ASSERT on the size, because the checks below index the first warrior.
    ASSERT_EQ(s["player_pile"].size(), 1u);
    EXPECT_EQ(s["player_pile"][0]["tier"], 0);
    EXPECT_EQ(s["player_pile"][0]["team"], "Player");
    EXPECT_EQ(s["player_pile"][0]["layer"], "Pile");
    EXPECT_TRUE(s["player_units"].empty());
    // Expected values are read from the default scene instead of being written out here, so tuning
    // the first pack or a unit's hit points does not break the test.
    const app::SceneData data = *app::LoadDefaultScene().data;
    const app::PackData& pack = data.gameManager.levels[0].packs[0];
    ASSERT_EQ(s["enemy_units"].size(), static_cast<size_t>(pack.count));
    for (const app::Json& w : s["enemy_units"]) {
        EXPECT_EQ(w["team"], "Enemy");
        EXPECT_EQ(w["layer"], "Playable");
        // The pack lists the tiers it may draw from, and which ones appear depends on the seed, so
        // the test asks for membership and not for an exact line-up.
        EXPECT_NE(std::find(pack.units.begin(), pack.units.end(), w["tier"].get<int>()),
                  pack.units.end());
        // A tier is also the index into the unit collection, and a fresh enemy has its full hit
        // points.
        EXPECT_EQ(w["hp"], data.unitCollection.units[w["tier"].get<size_t>()].hitPoints);
    }
}

TEST(SimRunner, SameSeedSameOutput) {
    const std::string script = "wait 1\ntap-field\npress fight\nframes 7\ndump\nwait 2.5\ndump\n";
    const test::SimRun a = test::Sim({"--seed", "9", "--dt", "0.02", "--script", "-"}, script);
    const test::SimRun b = test::Sim({"--seed", "9", "--dt", "0.02", "--script", "-"}, script);
    ASSERT_EQ(a.status, 0) << a.err;
    // Output is compared as raw text, so even a change in key order or number format between two
    // equal runs would fail.
    EXPECT_EQ(a.out, b.out);
    // wait 1 at 0.02 is exactly 50 frames; a tap or press is two.
    EXPECT_EQ(app::Json::parse(a.out.substr(0, a.out.find('\n')))["frame"], 50 + 2 + 2 + 7);
}

// ./play runs the demo without a seed when there is no display: it must run to its end on any
// seed the clock gives.
TEST(SimRunner, DemoScriptRunsToItsEndWhateverTheSeed) {
    // The path starts from the test data folder, so it does not depend on the directory the tests
    // are run from.
    const std::string demo = test::DataDir() + "/../../app/run/demo.script";
    for (const char* seed : {"1", "2", "3", "77"}) {
        const test::SimRun r = test::Sim({"--seed", seed, "--script", demo});
        EXPECT_EQ(r.status, 0) << "seed " << seed << ": " << r.err;
        // At least three snapshots show that the script really played, which status 0 alone would
        // not prove.
        EXPECT_GE(std::count(r.out.begin(), r.out.end(), '\n'), 3);
    }
}

// Without a window there is no picture to save, so the command leaves a note with its line number
// and the script carries on: status 0, and the dump after it still prints.
TEST(SimRunner, HeadlessScreenshotIsNotedAndSkipped) {
    const test::SimRun r = test::Sim({"--script", "-"}, "screenshot out.png\ndump\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.err.find("line 1: screenshot out.png skipped"), std::string::npos) << r.err;
    EXPECT_FALSE(r.out.empty());
}

}  // namespace
