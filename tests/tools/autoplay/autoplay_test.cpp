/*
 * Checks autoplay from the outside in: the command line, a session inside the test process, and
 * single decisions. The command-line tests hand flags to Sim and read back its exit status, error
 * text and JSON summary, along with the HTML report it leaves on disk. The session tests drive a
 * GameSession through RunAutoplay, or one AutoplayBot step at a time, and count what happened. The
 * bot's choices need no running game: ChooseMove gets GameView values built by hand. Scenes and
 * reports made by a test live in its own TempFolder.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/assembly/game_session.hpp"
#include "app/run/sim_runner.hpp"
#include "app/scene_file/scene_file.hpp"
#include "app/scene_file/scene_reader.hpp"
#include "common/run_script.hpp"
#include "common/temp_folder.hpp"
#include "common/test_data.hpp"
#include "game/flow/game_manager.hpp"
#include "tools/autoplay/autoplay_bot.hpp"
#include "tools/autoplay/autoplay_run.hpp"
#include "tools/autoplay/html_escape.hpp"
#include "tools/autoplay/svg_plot.hpp"

namespace {

using app::Json;
using test::Sim;
using test::SimRun;

std::string DataFile(const std::string& name) {
    return test::DataDir() + "/" + name;
}

// Reads in binary so that the bytes come back exactly as written. A file that cannot be opened
// gives an empty string rather than an error, so a missing report shows up as a failed comparison
// in the caller.
std::string ReadAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream s;
    s << file.rdbuf();
    return s.str();
}

// The whole standard output must be one line of JSON.
Json SummaryOf(const SimRun& run) {
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value. The
    // text is therefore parsed even after a wrong line count.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
    return Json::parse(run.out);
}

// Five levels of one or two packs of weak enemies.
const std::string kSmallScene = "scenes/five_short_levels.json";

TEST(Autoplay, WinsTheFirstLevelOfASmallSceneAndSumsItUp) {
    const SimRun run =
        Sim({"--autoplay", "--levels", "1", "--seed", "3", "--scene", DataFile(kSmallScene)});
    // Stops the test here, with the error text, since the output of a failed run may hold no
    // summary to parse.
    ASSERT_EQ(run.status, 0) << run.err;
    const Json s = SummaryOf(run);
    for (const char* key : {"levels_won", "losses", "levels", "wall_seconds", "sim_speed"})
        EXPECT_TRUE(s.contains(key)) << key;
    EXPECT_EQ(s["levels_won"], 1);
    // The next line takes a reference to the first element, so the size has to be certain before
    // it.
    ASSERT_EQ(s["levels"].size(), 1u);
    const Json& level = s["levels"][0];
    for (const char* key : {"level_index", "attempts", "game_seconds", "cash"})
        EXPECT_TRUE(level.contains(key)) << key;
    EXPECT_EQ(level["level_index"], 0);
    EXPECT_EQ(level["won"], true);
    // Only one level is played, so all losses of the run belong to it: a win at the first try is 0
    // losses and 1 attempt, a win after two losses is 3 attempts.
    EXPECT_EQ(level["attempts"].get<int>(), 1 + s["losses"].get<int>());
    EXPECT_GT(level["game_seconds"].get<double>(), 0);
    EXPECT_LT(level["game_seconds"].get<double>(), 60);
    EXPECT_GT(s["sim_speed"].get<double>(), 0);
    EXPECT_EQ(s["timed_out"], false);
}

TEST(Autoplay, SameSeedPlaysTheSameRun) {
    auto played = [] {
        Json s = SummaryOf(
            Sim({"--autoplay", "--levels", "2", "--seed", "8", "--scene", DataFile(kSmallScene)}));
        // Wall time and the speed figure depend on how fast the machine runs, so they differ
        // between equal runs. Everything left in the summary has to match exactly.
        s.erase("wall_seconds");
        s.erase("sim_speed");
        return s;
    };
    EXPECT_EQ(played(), played());
}

// Ten levels cannot be won in six seconds: the bound ends the run, which says so.
TEST(Autoplay, GameTimeBoundStopsTheRunAndSaysSo) {
    // Without --levels the goal is ten levels, as the message below shows. The bound is given in
    // minutes: 0.1 * 60 = 6 s of game time, the number the last check expects.
    const SimRun run = Sim({"--autoplay", "--max-minutes", "0.1", "--seed", "2"});
    EXPECT_EQ(run.status, 3);
    EXPECT_NE(run.err.find("0.1 game minutes with 0 of 10 levels won"), std::string::npos)
        << run.err;
    const Json s = SummaryOf(run);
    EXPECT_EQ(s["levels_won"], 0);
    EXPECT_EQ(s["timed_out"], true);
    // The level in progress when the bound strikes still gets its entry, marked as not won and
    // carrying the time spent on it.
    ASSERT_EQ(s["levels"].size(), 1u);
    EXPECT_EQ(s["levels"][0]["won"], false);
    EXPECT_NEAR(s["levels"][0]["game_seconds"].get<double>(), 6, 0.05);
}

// Game time does not bound wall time (a fight where nothing dies grows dearer every frame), so
// wall time has a bound of its own, with its own status.
TEST(Autoplay, WallClockBoundStopsTheRunAndSaysSo) {
    // A billionth of a second has passed by the time the run can look at the clock, so the bound
    // strikes on a machine of any speed. The message prints the number back in the usual short
    // form, 1e-09.
    const SimRun run = Sim({"--autoplay", "--max-wall-seconds", "1e-9", "--seed", "2"});
    EXPECT_EQ(run.status, 4);
    EXPECT_NE(run.err.find("1e-09 wall-clock seconds with 0 of 10 levels won"), std::string::npos)
        << run.err;
    const Json s = SummaryOf(run);
    EXPECT_EQ(s["wall_timed_out"], true);
    // The two bounds have separate flags, so a reader of the summary can tell a slow machine from
    // a run that used up its game time.
    EXPECT_EQ(s["timed_out"], false);
    ASSERT_EQ(s["levels"].size(), 1u);
    EXPECT_EQ(s["levels"][0]["won"], false);
}

// The enemy counts as at the crowd from the start and every one of its steps calls a game over,
// also while the lose window shows; a lost level raises its loss once: the bot retries, each
// loss counted once, and wins once its first warrior, sent at once, holds the enemy in a fight.
TEST(Autoplay, RetriesALostLevelAndCountsEachLossOnce) {
    const test::TempFolder folder;
    const std::string scene = folder.Path("autoplay_lost_at_once.json");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before LoadSceneFile opens it. A named stream would still be open then, perhaps with
    // the text in its buffer.
    std::ofstream(scene) << R"({"GameManager": {"levels": [
        {"packs": [{"units": [0], "count": 1}]}, {"packs": [{"units": [0], "count": 1}]},
        {"packs": [{"units": [0], "count": 1}]}, {"packs": [{"units": [0], "count": 1}]},
        {"packs": [{"units": [0], "count": 1}]}]},
        "PileMovement": {"minDistanceToAutoFight": 20, "minDistanceToGameOver": 19}})";
    app::SceneLoad load = app::LoadSceneFile(scene);
    ASSERT_TRUE(load.Ok());
    // The scene data is moved out of the load result, so load cannot serve a second session. The
    // seed is 4 and a frame lasts 1/60 s.
    app::GameSession session(std::move(*load.data), 4, 1.0f / 60);
    session.Start();
    // Lost before the bot's first move.
    session.Objects().gameManager->GameOver();
    app::AutoplayPolicy impatient;
    impatient.profile = app::PlayerProfile::Impatient;
    const app::AutoplayResult result = app::RunAutoplay(session, {1, 5}, impatient);
    // One event for the whole run, although the game over is called again and again: the first
    // call, made above before the bot moves, is the one that counts. With it go one loss, one
    // reset and a second attempt that wins.
    EXPECT_EQ(session.Events().gameOver, 1);
    EXPECT_EQ(result.levelsWon, 1);
    EXPECT_EQ(result.losses, 1);
    ASSERT_EQ(result.levels.size(), 1u);
    EXPECT_EQ(result.levels[0].attempts, 2);
    EXPECT_TRUE(result.levels[0].won);
    EXPECT_EQ(session.Events().resetGame, 1);
}

// Every tag closed in order and every '&' a reference: what a browser needs to read the page
// as it was meant, and what an unescaped text would break.
void ExpectWellFormed(const std::string& page) {
    // A stack of the names of open elements: an opening tag pushes its name, a closing tag must
    // match the top and pops it. For "<b><i></b>" the stack is b, i when "/b" arrives, so b is
    // compared with i and the check fails.
    std::vector<std::string> open;
    for (size_t i = 0; i < page.size(); ++i) {
        if (page[i] == '&') {
            bool known = false;
            // Just these five references are accepted, the same ones EscapeHtml is expected to
            // write further down. Another valid HTML reference, such as a named space, would fail
            // here until it is added to the list.
            for (const char* ref : {"&amp;", "&lt;", "&gt;", "&quot;", "&#39;"})
                known = known || page.compare(i, std::strlen(ref), ref) == 0;
            EXPECT_TRUE(known) << "bare & at " << i << ": " << page.substr(i, 20);
        }
        if (page[i] != '<') continue;
        // A tag is taken to end at the first '>', so attribute values must have theirs escaped.
        // The ASSERT leaves this helper only; the calling test goes on.
        const size_t end = page.find('>', i);
        ASSERT_NE(end, std::string::npos) << "unclosed tag at " << i;
        const std::string tag = page.substr(i + 1, end - i - 1);
        // Moves on to the '>' so that the loop continues with the text after the tag.
        i = end;
        // The doctype and comments open no element, so they stay off the stack.
        if (tag.starts_with("!")) continue;
        // Self-closed tags need no partner. An element without content has to be written with the
        // slash to pass: a plain "<br>" would count as left open.
        if (tag.ends_with("/")) continue;
        // Cuts the attributes off: "svg width=..." gives "svg". A line break may also follow the
        // name. Without attributes this is npos, and substr then takes the whole tag.
        const size_t nameEnd = tag.find_first_of(" \n");
        if (tag.starts_with("/")) {
            // Has to stop here, because back() and pop_back() on an empty vector are undefined.
            ASSERT_FALSE(open.empty()) << "</" << tag << "> closes nothing";
            EXPECT_EQ(open.back(), tag.substr(1)) << "at " << i;
            open.pop_back();
        } else {
            open.push_back(tag.substr(0, nameEnd));
        }
    }
    // The message is built only when the check fails, that is when the vector has elements, so
    // back() is never called on an empty one.
    EXPECT_TRUE(open.empty()) << open.size() << " tags left open, the last " << open.back();
}

// The search resumes one character after each hit, so overlapping hits count too: "aa" is found
// twice in "aaa".
size_t Occurrences(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Several players play the same seed in turn: one summary line each, side by side in the report.
TEST(Autoplay, PlayersPlayInTurnAndShareTheReport) {
    const test::TempFolder folder;
    const std::string report = folder.Path("players.html");
    const SimRun run =
        Sim({"--autoplay", "--levels", "1", "--seed", "5", "--scene", DataFile(kSmallScene),
             "--player", "idle", "--player", "all", "--max-attempts", "2", "--report", report});
    std::vector<std::string> players;
    std::istringstream lines(run.out);
    // Each line is a JSON document of its own, so the output is parsed line by line; SummaryOf
    // accepts just one line.
    for (std::string line; std::getline(lines, line);)
        players.push_back(Json::parse(line)["player"].get<std::string>());
    // "all" adds the profiles not yet named, in their own order. Idle was asked for first and
    // keeps that place; when "all" reaches it, it is not played a second time. That makes five
    // summaries and not six.
    EXPECT_EQ(players,
              (std::vector<std::string>{"idle", "skilled", "impatient", "thrifty", "cautious"}));
    const std::string page = ReadAll(report);
    ExpectWellFormed(page);
    EXPECT_EQ(Occurrences(page, "<svg "), 10u);  // two plots for each of the five players
}

// A player who loses a level as often as allowed gives it up: the run stops and says so.
TEST(Autoplay, GivesALevelUpAfterTheAllowedAttempts) {
    const test::TempFolder folder;
    const std::string scene = folder.Path("autoplay_lost_at_once.json");
    // The idle player sends nobody against the nine units of the first level, and the large
    // game-over distance ends each attempt early. The other levels are never reached.
    std::ofstream(scene) << R"({"GameManager": {"levels": [
        {"packs": [{"units": [7], "count": 9}]}, {"packs": [{"units": [0], "count": 1}]},
        {"packs": [{"units": [0], "count": 1}]}, {"packs": [{"units": [0], "count": 1}]},
        {"packs": [{"units": [0], "count": 1}]}]},
        "PileMovement": {"minDistanceToAutoFight": 20, "minDistanceToGameOver": 19}})";
    const SimRun run = Sim({"--autoplay", "--levels", "1", "--seed", "2", "--scene", scene,
                            "--player", "idle", "--max-attempts", "2"});
    // Each way of stopping has its own status: 2 for bad flags, 3 for the game-time bound, 4 for
    // the wall-clock bound and 5 for a level given up.
    EXPECT_EQ(run.status, 5);
    EXPECT_NE(run.err.find("(idle) gave up after 2 lost attempts with 0 of 1 levels won"),
              std::string::npos)
        << run.err;
    const Json s = SummaryOf(run);
    EXPECT_EQ(s["gave_up"], true);
    EXPECT_EQ(s["losses"], 2);
    ASSERT_EQ(s["levels"].size(), 1u);
    // Both attempts were lost, so attempts equals losses here; on a level that is won in the end
    // it is one more.
    EXPECT_EQ(s["levels"][0]["attempts"], 2);
    EXPECT_EQ(s["levels"][0]["won"], false);
}

TEST(Autoplay, ReportIsOneWellFormedPageWithATablePerLevelAndPlots) {
    // A scene path with markup characters ends up in the page as text.
    const test::TempFolder folder;
    const std::string scene = folder.Path("odd <&> \"name\".json");
    // The content is the known small scene and only the name is odd, so a failure points at how
    // the path is handled and not at the scene.
    std::filesystem::copy_file(DataFile(kSmallScene), scene,
                               std::filesystem::copy_options::overwrite_existing);
    const std::string report = folder.Path("autoplay_report.html");
    const SimRun run =
        Sim({"--autoplay", "--levels", "3", "--seed", "5", "--scene", scene, "--report", report});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string page = ReadAll(report);
    ExpectWellFormed(page);
    EXPECT_TRUE(page.starts_with("<!DOCTYPE html>"));
    // One table heading for each of the three levels, while the plots checked next cover the whole
    // run of the one player: two, however many levels there are.
    EXPECT_EQ(Occurrences(page, "<tr><th>level "), 3u);
    EXPECT_EQ(Occurrences(page, "<svg "), 2u);
    EXPECT_NE(page.find("odd &lt;&amp;&gt; &quot;name&quot;.json"), std::string::npos);
    // Self-contained: nothing is fetched.
    for (const char* link : {"src=", "href=", "@import", "url("})
        EXPECT_EQ(page.find(link), std::string::npos) << link;
}

// The report replaces an earlier one only once it is complete: a run cut short leaves the old
// one as it was, and nothing else is left in its folder.
TEST(Autoplay, ReportIsWrittenWholeOrNotAtAll) {
    const test::TempFolder folder;
    const std::string report = folder.Write("kept.html", "an earlier report");
    // The process is started by hand because the test needs its id to interrupt it in the middle
    // of a run.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Keeps the child's output out of the test's own. If the exec then fails, _exit leaves at
        // once with 127, without running the exit handlers copied from the test process.
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
        ::execl(CROWDFORGE_SIM, CROWDFORGE_SIM, "--autoplay", "--levels", "1000", "--seed", "1",
                "--report", report.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::usleep(1500 * 1000);  // well into the run
    ::kill(child, SIGINT);
    int status = 0;
    // Waiting first makes sure the child is gone before the report is read, so nothing can write
    // to it afterwards.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The child must have died from the signal itself. Had it finished within the 1.5 s, the
    // status would show a normal exit and the check would fail, which is why it is given 1000
    // levels to play.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << status;
    EXPECT_EQ(ReadAll(report), "an earlier report");

    const SimRun run = Sim({"--autoplay", "--levels", "1", "--seed", "3", "--scene",
                            DataFile(kSmallScene), "--report", report});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(ReadAll(report).starts_with("<!DOCTYPE html>"));
    // The folder is listed after both the interrupted and the complete run, so a temporary file
    // left by either would be found by its name and by the count.
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path(""))) {
        EXPECT_EQ(entry.path().filename(), "kept.html");
        ++files;
    }
    EXPECT_EQ(files, 1u);

    // Opening a FIFO for writing waits for a reader: it is refused, as --scene and --script do.
    const std::string fifo = folder.Path("report_fifo");
    // Made only after the files were counted, since it lies in the same folder and would be
    // counted as a second one.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const SimRun refused = Sim({"--autoplay", "--report", fifo});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find(": it is not a regular file (a FIFO, socket or device)"),
              std::string::npos)
        << refused.err;
}

TEST(Autoplay, BadFlagsExitWithStatus2) {
    // A command line and a piece of the error text it must cause. The piece is searched for
    // anywhere in the error output, so it can be just the quoted value.
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // Values just past a limit pin the limit down, such as 1001 levels where 1000 are allowed or
    // 86401 seconds where 86400 are. "nan" needs its own case: it reads as a number, yet every
    // ordering comparison with it is false, so a test for "too small or too large" would let it
    // through.
    const Case cases[] = {
        {{"--autoplay", "--levels", "0"},
         "--levels must be a whole number from 1 to 1000, got \"0\""},
        {{"--autoplay", "--levels", "2.5"}, "got \"2.5\""},
        {{"--autoplay", "--levels", "1001"}, "got \"1001\""},
        {{"--autoplay", "--max-minutes", "0"}, "--max-minutes must be a number of game minutes"},
        {{"--autoplay", "--max-minutes", "nan"}, "got \"nan\""},
        {{"--autoplay", "--max-minutes", "1441"}, "got \"1441\""},
        {{"--autoplay", "--max-wall-seconds", "0"},
         "--max-wall-seconds must be a number of seconds greater than 0 and at most 86400"},
        {{"--autoplay", "--max-wall-seconds", "86401"}, "got \"86401\""},
        {{"--max-wall-seconds", "5"}, "--max-wall-seconds works only with --autoplay"},
        {{"--autoplay", "--report", "/nonexistent/dir/report.html"},
         "cannot write the report /nonexistent/dir/report.html: No such file or directory"},
        {{"--autoplay", "--report", "/"}, "cannot write the report /: it is a directory"},
        {{"--autoplay", "--report", ""}, "--report needs a file name"},
        {{"--autoplay", "--script", "-"}, "it takes no --script"},
        {{"--levels", "3"}, "--levels works only with --autoplay"},
        {{"--report", "r.html"}, "--report works only with --autoplay"},
        {{"--autoplay", "--dt", "0"}, "--dt must be"},
        {{"--autoplay", "--player", "lazy"},
         "--player must be skilled, impatient, idle, thrifty, cautious or all, got \"lazy\""},
        {{"--player", "idle"}, "--player works only with --autoplay"},
        {{"--autoplay", "--max-attempts", "0"},
         "--max-attempts must be a whole number from 1 to 1000, got \"0\""},
    };
    for (const Case& c : cases) {
        const SimRun run = Sim(c.args);
        EXPECT_EQ(run.status, 2) << c.args.back();
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        // Refused flags leave the standard output empty, so a program reading summaries from it
        // gets nothing to mistake for one.
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
}

// The bot's choices, one view at a time.
TEST(AutoplayBot, ChoosesByPriority) {
    using app::BotMove;
    using app::ControlId;
    // With these distances 2.9 counts as near in the cases below, though it is more than the 2.5
    // of minDistanceToAutoFight: it lies within one more step of it, 2.5 + 0.5 = 3.0. The base
    // distance of 6 is far.
    const app::PileMovementData pace{.countdownTimer = 1,
                                     .stepDistance = 0.5f,
                                     .stepDuration = 0.5f,
                                     .minDistanceToAutoFight = 2.5f,
                                     .minDistanceToGameOver = 0.8f};
    // The common starting point: a crowd with room for one more (2 of 3), a far enemy, and the
    // four buttons shown but only Fight ready to press. A case that expects a purchase must first
    // make its button usable; a price alone is not enough.
    auto mainScreen = [] {
        app::GameView v;
        v.hasManager = true;
        for (ControlId id : {ControlId::Fight, ControlId::Merge, ControlId::UpgradeMaxWarriors,
                             ControlId::UpgradeIncome})
            v.controls[static_cast<size_t>(id)].shown = true;
        v.controls[static_cast<size_t>(ControlId::Fight)].interactable = true;
        v.pileCount = 2;
        v.maxWarriors = 3;
        v.enemies = 3;
        v.enemyDistance = 6;
        v.crowdCost = 20;
        v.incomeCost = 25;
        v.mergeCost = 20;
        return v;
    };
    // Works on a copy, so base stays as it is and calls can be nested. It sets only interactable,
    // not shown, which is why the cases for Continue and Retry set shown themselves.
    auto usable = [](app::GameView v, ControlId id) {
        v.controls[static_cast<size_t>(id)].interactable = true;
        return v;
    };
    auto with = [](app::GameView v, auto change) {
        change(v);
        return v;
    };
    struct Case {
        const char* what;
        app::GameView view;
        BotMove move;
    };
    const app::GameView base = mainScreen();
    // Each row changes as little as it can, so two neighbouring rows show what tips the choice.
    // With both steps usable, a crowd step at 20 is bought ahead of a merge, but at 500 it comes
    // after the income step at 25. A cost of -1 stands for a track with no next step; with both at
    // -1 a merge no longer waits for a full crowd.
    const Case cases[] = {
        {"growing", base, BotMove::TapField},
        {"full, enemy far", with(base, [](auto& v) { v.pileCount = 3; }), BotMove::None},
        {"full, enemy near", with(base, [](auto& v) { v.pileCount = 3, v.enemyDistance = 2.9f; }),
         BotMove::Fight},
        {"full, enemy near, crowd already fighting",
         with(base, [](auto& v) { v.pileCount = 3, v.enemyDistance = 2.9f, v.fighters = 2; }),
         BotMove::Fight},
        {"full while marching",
         with(base, [](auto& v) { v.pileCount = 3, v.enemyDistance = 2.9f, v.marching = true; }),
         BotMove::None},
        {"enemy near, crowd not full", with(base, [](auto& v) { v.enemyDistance = 2.9f; }),
         BotMove::TapField},
        {"enemy near, empty pile",
         with(base, [](auto& v) { v.enemyDistance = 2.9f, v.pileCount = 0; }), BotMove::TapField},
        {"cheap crowd step", usable(base, ControlId::UpgradeMaxWarriors), BotMove::BuyCrowd},
        {"cheap crowd step before a merge",
         with(usable(usable(base, ControlId::UpgradeMaxWarriors), ControlId::Merge),
              [](auto& v) { v.pileCount = 3; }),
         BotMove::BuyCrowd},
        {"merge when full", with(usable(base, ControlId::Merge), [](auto& v) { v.pileCount = 3; }),
         BotMove::Merge},
        {"no merge before full", usable(base, ControlId::Merge), BotMove::TapField},
        {"merge before full with nothing left to buy",
         with(usable(base, ControlId::Merge), [](auto& v) { v.crowdCost = v.incomeCost = -1; }),
         BotMove::Merge},
        {"income", usable(base, ControlId::UpgradeIncome), BotMove::BuyIncome},
        {"dear crowd step after income",
         with(usable(usable(base, ControlId::UpgradeMaxWarriors), ControlId::UpgradeIncome),
              [](auto& v) { v.crowdCost = 500; }),
         BotMove::BuyIncome},
        {"dear crowd step alone",
         with(usable(base, ControlId::UpgradeMaxWarriors), [](auto& v) { v.crowdCost = 500; }),
         BotMove::BuyCrowd},
        {"won, continue not shown yet", with(base, [](auto& v) { v.winShown = true; }),
         BotMove::None},
        {"won",
         with(usable(base, ControlId::Continue),
              [](auto& v) {
                  // The window and its button are separate conditions: with winShown alone the row
                  // above expects no move, so the bot waits until the button can be pressed.
                  v.winShown = true;
                  v.controls[static_cast<size_t>(ControlId::Continue)].shown = true;
              }),
         BotMove::Continue},
        {"lost",
         with(usable(base, ControlId::Retry),
              [](auto& v) {
                  v.loseShown = true;
                  v.controls[static_cast<size_t>(ControlId::Retry)].shown = true;
              }),
         BotMove::Retry},
        {"level won, window not up yet", with(base, [](auto& v) { v.stopped = true; }),
         BotMove::None},
    };
    // The empty braces take the default policy; the profiles are named one by one in the second
    // table.
    for (const Case& c : cases) EXPECT_EQ(app::ChooseMove(c.view, {}, pace), c.move) << c.what;

    // The other profiles on the same views.
    struct ProfileCase {
        const char* what;
        app::PlayerProfile profile;
        app::GameView view;
        BotMove move;
    };
    using app::PlayerProfile;
    // All three purchases can be made and the prices differ: merge 15, crowd step 20, income step
    // 25. The empty pile leaves the impatient player nobody to send, so price decides. Raising
    // merge to 30 and crowd to 40, as one row does, leaves income at 25 as the cheapest.
    const app::GameView cheapMerge =
        with(usable(usable(usable(base, ControlId::Merge), ControlId::UpgradeMaxWarriors),
                    ControlId::UpgradeIncome),
             [](auto& v) { v.mergeCost = 15, v.pileCount = 0; });
    // The skilled rows at the end share a merge at 20 and a crowd not yet full. With both steps at
    // 5000 the bot merges; with one of them at 100 or 150 it keeps tapping and saves, so both have
    // to be dear before a merge comes early.
    const ProfileCase others[] = {
        {"impatient sends one warrior", PlayerProfile::Impatient,
         with(base, [](auto& v) { v.pileCount = 1, v.fighters = 4; }), BotMove::Fight},
        {"impatient buys the cheapest: merge", PlayerProfile::Impatient, cheapMerge,
         BotMove::Merge},
        {"impatient buys the cheapest: income", PlayerProfile::Impatient,
         with(cheapMerge, [](auto& v) { v.mergeCost = 30, v.crowdCost = 40; }), BotMove::BuyIncome},
        {"impatient with nothing to buy taps", PlayerProfile::Impatient,
         with(base, [](auto& v) { v.pileCount = 0; }), BotMove::TapField},
        {"idle never taps", PlayerProfile::Idle, base, BotMove::None},
        {"idle buys nothing", PlayerProfile::Idle, cheapMerge, BotMove::None},
        {"idle retries", PlayerProfile::Idle,
         with(usable(base, ControlId::Retry),
              [](auto& v) {
                  v.loseShown = true;
                  v.controls[static_cast<size_t>(ControlId::Retry)].shown = true;
              }),
         BotMove::Retry},
        {"thrifty buys nothing", PlayerProfile::Thrifty, cheapMerge, BotMove::TapField},
        {"thrifty waits full for the enemy", PlayerProfile::Thrifty,
         with(base, [](auto& v) { v.pileCount = 3; }), BotMove::None},
        {"thrifty fights the near enemy when full", PlayerProfile::Thrifty,
         with(base, [](auto& v) { v.pileCount = 3, v.enemyDistance = 2.9f; }), BotMove::Fight},
        {"thrifty grows while the enemy is near", PlayerProfile::Thrifty,
         with(base, [](auto& v) { v.enemyDistance = 2.9f; }), BotMove::TapField},
        // base: crowd step 20, income step 25, a merge 20, crowd 2 of 3, enemy far.
        {"cautious buys the cheaper step", PlayerProfile::Cautious,
         usable(usable(base, ControlId::UpgradeMaxWarriors), ControlId::UpgradeIncome),
         BotMove::BuyCrowd},
        {"cautious buys the cheaper step: income", PlayerProfile::Cautious,
         with(usable(usable(base, ControlId::UpgradeMaxWarriors), ControlId::UpgradeIncome),
              [](auto& v) { v.crowdCost = 40; }),
         BotMove::BuyIncome},
        {"cautious saves for the cheaper step over the dearer", PlayerProfile::Cautious,
         with(usable(base, ControlId::UpgradeIncome), [](auto& v) { v.crowdCost = 10; }),
         BotMove::TapField},
        {"cautious does not merge a crowd with room", PlayerProfile::Cautious,
         usable(base, ControlId::Merge), BotMove::TapField},
        {"cautious merges a full crowd", PlayerProfile::Cautious,
         with(usable(base, ControlId::Merge), [](auto& v) { v.pileCount = 3; }), BotMove::Merge},
        {"cautious sends a full crowd to the near enemy", PlayerProfile::Cautious,
         with(usable(base, ControlId::Merge),
              [](auto& v) { v.pileCount = 3, v.enemyDistance = 2.9f; }),
         BotMove::Fight},
        {"cautious keeps a crowd with room from the near enemy", PlayerProfile::Cautious,
         with(base, [](auto& v) { v.enemyDistance = 2.9f; }), BotMove::TapField},
        {"skilled merges instead of saving for a dear step", PlayerProfile::Skilled,
         with(usable(base, ControlId::Merge),
              [](auto& v) { v.mergeCost = 20, v.crowdCost = 5000, v.incomeCost = 5000; }),
         BotMove::Merge},
        // One track still worth saving for is enough to keep the cash.
        {"skilled saves while only the crowd step is dear", PlayerProfile::Skilled,
         with(usable(base, ControlId::Merge),
              [](auto& v) { v.mergeCost = 20, v.crowdCost = 5000, v.incomeCost = 100; }),
         BotMove::TapField},
        {"skilled saves while only the income step is dear", PlayerProfile::Skilled,
         with(usable(base, ControlId::Merge),
              [](auto& v) { v.mergeCost = 20, v.crowdCost = 150, v.incomeCost = 5000; }),
         BotMove::TapField},
    };
    for (const ProfileCase& c : others) {
        app::AutoplayPolicy policy;
        policy.profile = c.profile;
        EXPECT_EQ(app::ChooseMove(c.view, policy, pace), c.move) << c.what;
    }
    // Each name must lead back to its own profile, so a new profile has to be known to both
    // functions and cannot share a name with another.
    for (PlayerProfile p : app::AllProfiles()) EXPECT_EQ(app::ProfileNamed(app::ProfileName(p)), p);
}

// A steady finger: one move a move interval, not one a frame, whatever each move is.
TEST(AutoplayBot, MovesOnceAMoveInterval) {
    app::SceneLoad load = app::LoadDefaultScene();
    ASSERT_TRUE(load.Ok());
    app::GameSession session(std::move(*load.data), 1, 1.0f / 60);
    session.Start();
    app::AutoplayPolicy policy;
    policy.profile = app::PlayerProfile::Impatient;  // always has a move to make
    app::AutoplayBot bot(session, policy);
    const engine::Time& time = session.GetScene().GetTime();
    std::vector<double> moves;
    // Nothing in the loop but bot.Step() moves the game clock on, so the loop relies on every step
    // advancing it, also when no move is made.
    while (time.Now() < 3) {
        // Read ahead of the step, because the step itself advances the clock that time refers to.
        const double before = time.Now();
        if (bot.Step() != app::BotMove::None) moves.push_back(before);
    }
    // Guards the check below: with fewer than two moves there would be no gap to measure, and the
    // starting value of 1e9 would pass it.
    ASSERT_GE(moves.size(), 10u);
    double closest = 1e9;
    for (size_t i = 1; i < moves.size(); ++i) closest = std::min(closest, moves[i] - moves[i - 1]);
    // The small allowance covers rounding in the two clock readings that are subtracted.
    EXPECT_GE(closest, policy.moveInterval - 1e-4);
}

TEST(SvgPlot, EscapesTextAndPicksRoundTicks) {
    // A control character has no place in HTML text, so it is replaced by U+FFFD, whose UTF-8
    // bytes are ef bf bd, and not dropped.
    EXPECT_EQ(app::EscapeHtml("a<b>&\"c'\x01"), "a&lt;b&gt;&amp;&quot;c&#39;\xef\xbf\xbd");
    // Pairs of the highest value and the tick step expected for it. The steps are 1, 2 or 5 times
    // a power of ten, and no pair needs more than five of them to reach the top: 10 takes five
    // steps of 2, while 11 would need 5.5 and so goes to 5. A top of zero or less falls back to 1.
    const std::pair<double, double> ticks[] = {{0, 1},  {-3, 1},   {7, 2},     {10, 2},
                                               {11, 5}, {100, 20}, {0.3, 0.1}, {2400, 500}};
    for (const auto& [top, step] : ticks) EXPECT_DOUBLE_EQ(app::NiceTickStep(top), step) << top;
    EXPECT_EQ(app::NiceTickStep(std::nan("")), 1);

    // One label has markup and one value is not a number, so the two ways to spoil the drawing are
    // tried in a single chart.
    app::BarChart chart{"<Time> & \"more\"", "s", {"1", "2<"}, {3, std::nan("")}, "red"};
    const std::string svg = app::WriteBarChartSvg(chart);
    ExpectWellFormed(svg);
    EXPECT_NE(svg.find("&lt;Time&gt; &amp; &quot;more&quot;"), std::string::npos);
    // A NaN written into a coordinate would appear as the word "nan", which is no number in SVG.
    EXPECT_EQ(svg.find("nan"), std::string::npos);
}

}  // namespace
