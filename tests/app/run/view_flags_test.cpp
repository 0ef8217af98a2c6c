/*
 * Checks that flags for the view give the same run, or the same refusal, whether they come as a
 * command line to the window or as a query to the page. A case goes through PrepareViewRun with
 * fake builders and string streams, and what comes out is gathered in one value for the
 * assertions. On the page's path the flags are first written as a query and decoded by
 * ParseQueryArgs, so that step is tested too. The last test compares the two hosts' flag lists,
 * and the window's own flags with the table in README.md.
 */
#include "app/run/view_flags.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/run/query_args.hpp"
#include "common/test_data.hpp"

namespace app {
namespace {

// Builders that record what they were asked for; a battle past 100 a side does not load.
struct FakeBuilders {
    // Stays 0 until battleScene is called, so a case that expects 0 also proves that no battle was
    // asked for.
    int battleAsked = 0;

    // battleScene captures this object by pointer, so it must outlive the builders; Prepare holds
    // it as a local across the whole call.
    BenchBuilders Get() {
        BenchBuilders b;
        b.battleScene = [this](int perSide) {
            battleAsked = perSide;
            // A side of 100 still gets the default scene; 101 falls through to a load with one
            // error, whose text the refusal cases look for in the message.
            if (perSide <= 100) return LoadDefaultScene();
            SceneLoad refused;
            refused.errors.push_back("a side of " + std::to_string(perSide) + " is too many");
            return refused;
        };
        // Counts both sides: 20 a side gives 40.
        b.startBattle = [](GameSession&, int perSide) { return 2 * perSide; };
        b.standCrowd = [](GameSession&, int count) { return count; };
        return b;
    }
};

struct Outcome {
    // Empty when the flags are accepted; a refusal carries kBadInputStatus.
    std::optional<int> status;
    std::string out, err;
    ViewRun run;
    int battleAsked = 0;
};

Outcome Prepare(ViewHost host, const std::vector<std::string>& args) {
    // Borrows the strings' own buffers, so args must live until PrepareViewRun returns. The first
    // entry fills the program name's place in argv.
    std::vector<const char*> argv{"crowdforge"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    // What "--script -" reads: a single command, which the scripted check counts.
    std::istringstream in("dump\n");
    std::ostringstream out, err;
    FakeBuilders builders;
    Outcome o;
    o.status = PrepareViewRun(host, static_cast<int>(argv.size()), argv.data(), in, out, err,
                              builders.Get(), o.run);
    o.out = out.str();
    o.err = err.str();
    o.battleAsked = builders.battleAsked;
    return o;
}

// The page's form of a command line: "--bench-frames 3 --unpaced" as "?bench-frames=3&unpaced",
// through the page's own decoding.
Outcome PrepareOnPage(const std::vector<std::string>& args) {
    std::string query = "?";
    for (size_t i = 0; i < args.size(); ++i) {
        if (query.size() > 1) query += '&';
        // Drops the leading "--". Values are added without percent-encoding, so a case must not
        // use characters that mean something in a query.
        query += args[i].substr(2);
        // The next argument is this flag's value unless it starts with "--", so "-5" and "-" still
        // count as values: "--bench-battle", "-5" becomes "bench-battle=-5".
        if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) query += "=" + args[++i];
    }
    std::string error;
    const std::optional<QueryArgs> q = ParseQueryArgs(query, error);
    EXPECT_TRUE(q) << query << ": " << error;
    return q ? Prepare(ViewHost::Page, q->args) : Outcome{};
}

enum Hosts { kBoth, kWindow, kPage };

TEST(ViewFlags, GoodFlagsGiveTheRunOnEitherHost) {
    struct Case {
        Hosts hosts;
        std::vector<std::string> args;
        int benchFrames, benchWarriors, benchBattle;
        bool standsCrowd;
        // One bit for a skipped pass: "sky,picture" sets two, bits 1 and 5.
        unsigned skipped;
    };
    // benchWarriors is 500 where no flag sets it, even beside --bench-battle 20; standsCrowd tells
    // whether the run fields warriors for a bench.
    const Case cases[] = {
        {kBoth, {}, 0, 500, 0, false, 0},
        {kBoth, {"--seed", "7", "--dt", "0.05"}, 0, 500, 0, false, 0},
        {kBoth, {"--bench-warriors", "40"}, 0, 40, 0, true, 0},
        {kBoth, {"--bench-frames", "3"}, 3, 500, 0, true, 0},
        {kBoth, {"--bench-frames", "3", "--bench-skip", "sky,picture"}, 3, 500, 0, true, 0b100010},
        {kBoth, {"--bench-battle", "20", "--bench-frames", "2"}, 2, 500, 20, true, 0},
        {kBoth, {"--samples", "0", "--script", "-"}, 0, 500, 0, false, 0},
        // The most a phone's tab is given.
        {kBoth,
         {"--bench-warriors", std::to_string(kPageMaxWarriors)},
         0,
         kPageMaxWarriors,
         0,
         true,
         0},
        {kWindow, {"--size", "360x640", "--unpaced"}, 0, 500, 0, false, 0},
        {kWindow, {"--bench-warriors", "100000"}, 0, 100000, 0, true, 0},
    };
    for (const Case& c : cases) {
        for (ViewHost host : {ViewHost::Window, ViewHost::Page}) {
            if ((c.hosts == kWindow && host == ViewHost::Page) ||
                (c.hosts == kPage && host == ViewHost::Window))
                continue;
            const Outcome o =
                host == ViewHost::Window ? Prepare(host, c.args) : PrepareOnPage(c.args);
            // The first case has no arguments, so args[0] may be read only after the empty check.
            const std::string what = (host == ViewHost::Window ? "window " : "page ") +
                                     (c.args.empty() ? std::string("(none)") : c.args[0]);
            ASSERT_FALSE(o.status) << what << ": " << o.err;
            EXPECT_EQ(o.run.flags.benchFrames, c.benchFrames) << what;
            EXPECT_EQ(o.run.flags.benchWarriors, c.benchWarriors) << what;
            EXPECT_EQ(o.run.flags.benchBattle, c.benchBattle) << what;
            EXPECT_EQ(o.run.standsCrowd, c.standsCrowd) << what;
            EXPECT_EQ(SkippedPasses(o.run.flags.benchSkip), c.skipped) << what;
            EXPECT_EQ(o.battleAsked, c.benchBattle) << what;
        }
    }
    // Only the window takes --size, so the parsed size is checked here and not in the shared
    // table.
    const Outcome sized = Prepare(ViewHost::Window, {"--size", "360x640"});
    EXPECT_EQ(sized.run.size, glm::ivec2(360, 640));
    const Outcome scripted = PrepareOnPage({"--script", "-"});
    EXPECT_TRUE(scripted.run.setup.hasScript);
    EXPECT_EQ(scripted.run.setup.script.commands.size(), 1u);
}

// A fault reads the same in the window and on the page: one parser, one message.
TEST(ViewFlags, BadFlagsAreRefusedWithTheSameMessageOnEitherHost) {
    struct Case {
        Hosts hosts;
        std::vector<std::string> args;
        const char* says;
    };
    const std::string pagePast = std::to_string(kPageMaxWarriors + 1);
    // A battle has two sides, so half the page's bound plus one is the first side past it: 10000 /
    // 2 + 1 = 5001, and twice that is the 10002 in the expected message.
    const std::string sidePast = std::to_string(kPageMaxWarriors / 2 + 1);
    const Case cases[] = {
        {kBoth, {"--bogus"}, "--bogus"},
        {kBoth, {"--seed", "x"}, "--seed must be a whole number"},
        {kBoth, {"--samples", "17"}, "--samples"},
        {kBoth, {"--bench-frames", "0"}, "--bench-frames"},
        {kBoth, {"--bench-warriors", "100001"}, "--bench-warriors"},
        {kBoth, {"--bench-battle", "-5"}, "--bench-battle"},
        {kBoth, {"--bench-battle", "many"}, "--bench-battle"},
        {kBoth, {"--bench-battle", "101"}, "--bench-battle 101 is more than a scene may field"},
        {kBoth, {"--bench-battle", "101"}, "a side of 101 is too many"},
        {kBoth, {"--bench-battle", "5", "--bench-warriors", "9"}, "--bench-warriors"},
        {kBoth, {"--bench-battle", "5", "--scene", "x.json"}, "--scene"},
        {kBoth, {"--bench-skip", "sky"}, "--bench-frames"},
        {kBoth, {"--bench-frames", "2", "--script", "-"}, "--script excludes --bench-frames"},
        {kBoth, {"--bench-frames", "2", "--bench-skip", "fog"}, "fog"},
        {kWindow, {"--size", "wide"}, "--size must be WIDTHxHEIGHT"},
        {kWindow, {"--size", "10x10"}, "got \"10x10\""},
        {kPage, {"--size", "540x960"}, "--size is the window's own"},
        {kPage, {"--unpaced"}, "--unpaced is the window's own"},
        {kPage, {"--bench-warriors", pagePast}, "the page takes at most"},
        {kPage,
         {"--bench-battle", sidePast},
         "puts 10002 warriors on the field; the page takes at most 10000"},
    };
    for (const Case& c : cases) {
        // A host the case leaves out stays empty and is skipped below; both outcomes are kept so
        // that their messages can be compared whole.
        std::optional<Outcome> window, page;
        if (c.hosts != kPage) window = Prepare(ViewHost::Window, c.args);
        if (c.hosts != kWindow) page = PrepareOnPage(c.args);
        for (const std::optional<Outcome>& o : {window, page}) {
            if (!o) continue;
            EXPECT_EQ(o->status, kBadInputStatus) << c.args[0] << ": " << o->err;
            EXPECT_NE(o->err.find(c.says), std::string::npos) << o->err;
            EXPECT_EQ(o->err.find('\0'), std::string::npos);
        }
        if (window && page) {
            EXPECT_EQ(window->err, page->err) << c.args[0];
        }
    }
}

// Registers the flags without parsing anything, so the names come from the same call that sets up
// a host.
std::vector<std::string> Flags(ViewHost host) {
    CLI::App cli;
    RunFlags run;
    ViewFlags view;
    AddViewFlags(cli, run, view, host);
    return ListedFlags(cli);
}

// The page takes every flag of the window but what only a window has; the README's table of
// the window's flags lists each of its own.
TEST(ViewFlags, ThePageTakesTheWindowsFlagsAndTheReadmeListsThem) {
    std::vector<std::string> expected = Flags(ViewHost::Window);
    for (const char* only : kWindowOnlyFlags) {
        // Must stop the test here: erasing end() is undefined behaviour.
        ASSERT_NE(std::find(expected.begin(), expected.end(), only), expected.end()) << only;
        expected.erase(std::find(expected.begin(), expected.end(), only));
    }
    // Compares order as well as names.
    EXPECT_EQ(Flags(ViewHost::Page), expected);

    std::ifstream file(test::DataDir() + "/../../README.md");
    ASSERT_TRUE(file) << "README.md beside tests/";
    const std::string readme{std::istreambuf_iterator<char>(file), {}};
    // The table that follows "Window flags:", one row a flag: "| `--size WxH` | ...".
    const size_t table = readme.find("Window flags:");
    ASSERT_NE(table, std::string::npos);
    // Looks for the first row before the blank line, since a blank line may also part the heading
    // from the table. If the table ends the file, end is npos and substr takes the rest.
    const size_t end = readme.find("\n\n", readme.find("\n|", table));
    const std::string rows = readme.substr(table, end - table);
    std::vector<std::string> listed;
    std::istringstream lines(rows);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("| `--", 0) != 0) continue;
        // Skips "| `", and the name runs to the next space or backtick: "| `--size WxH` |" gives
        // "--size".
        const size_t name = 3;
        listed.push_back(line.substr(name, line.find_first_of(" `", name) - name));
    }
    // README rows may stand in any order, but windowOwn keeps the order of ListedFlags, so the
    // comparison needs that order to be ascending.
    std::sort(listed.begin(), listed.end());
    CLI::App sim;
    RunFlags run;
    AddRunFlags(sim, run);
    std::vector<std::string> windowOwn;
    const std::vector<std::string> shared = ListedFlags(sim);
    for (const std::string& f : Flags(ViewHost::Window))
        if (std::find(shared.begin(), shared.end(), f) == shared.end()) windowOwn.push_back(f);
    EXPECT_EQ(listed, windowOwn);
}

}  // namespace
}  // namespace app
