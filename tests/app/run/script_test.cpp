/*
 * Feeds script text straight to app::ParseScript and checks both lists it returns, the commands
 * and the errors; no game runs here. Most faults are compared as whole messages, so a reworded
 * message breaks these tests along with a changed rule. The last two tests check that neither a
 * hostile word nor a long run of bad lines can swell the messages, with the bounds taken from the
 * scene-file headers that define them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/run/script.hpp"
#include "app/scene_file/echo_text.hpp"
#include "app/scene_file/fault_list.hpp"

namespace {

TEST(Script, ParsesEveryCommand) {
    // The lines also carry what a hand-written script may hold: a trailing comment, a CRLF ending,
    // leading spaces, a plus sign, and a last line without a newline.
    const app::Script s = app::ParseScript(
        "# a comment line\n"
        "\n"
        "wait 1.5   # trailing comment\n"
        "frames 10\r\n"
        "  tap 540 +960\n"
        "tap-field\n"
        "press upgrade-max-warriors\n"
        "dump\n"
        "cash -25\n"
        "screenshot shot.png");
    // The message after << is evaluated only when the check fails, so errors[0] is not read from
    // an empty list.
    ASSERT_TRUE(s.Ok()) << s.errors[0];
    ASSERT_EQ(s.commands.size(), 8u);
    EXPECT_EQ(s.commands[0].kind, app::CommandKind::Wait);
    EXPECT_EQ(s.commands[0].seconds, 1.5);
    EXPECT_EQ(s.commands[0].line, 3);
    EXPECT_EQ(s.commands[1].frames, 10);
    EXPECT_EQ(s.commands[2].point, glm::vec2(540, 960));
    EXPECT_EQ(s.commands[3].kind, app::CommandKind::TapField);
    EXPECT_EQ(s.commands[4].control, app::ControlId::UpgradeMaxWarriors);
    EXPECT_EQ(s.commands[5].kind, app::CommandKind::Dump);
    EXPECT_EQ(s.commands[6].amount, -25);
    EXPECT_EQ(s.commands[7].file, "shot.png");
    EXPECT_EQ(s.commands[7].line, 10);
}

struct FaultCase {
    const char* line;
    const char* message;  // for the line as line 2 of a script
};

// The number of arguments has its own fault, apart from their values. The words inf and nan are
// refused as not finite, and a count too long for 64 bits is refused as not a whole number instead
// of wrapping. An out-of-range value is echoed as the script wrote it: 1e9 stays 1e9.
const FaultCase kFaults[] = {
    {"jump",
     "line 2: unknown command \"jump\" (one of wait, frames, tap, tap-field, press, dump, "
     "cash, screenshot)"},
    {"wait", "line 2: wait: expects SECONDS, got 0 arguments"},
    {"wait 1 2", "line 2: wait: expects SECONDS, got 2 arguments"},
    {"wait soon", "line 2: wait: SECONDS must be a finite number, got \"soon\""},
    {"wait 1s", "line 2: wait: SECONDS must be a finite number, got \"1s\""},
    {"wait inf", "line 2: wait: SECONDS must be a finite number, got \"inf\""},
    {"wait nan", "line 2: wait: SECONDS must be a finite number, got \"nan\""},
    {"wait -1", "line 2: wait: SECONDS must be 0 or more, got -1"},
    {"wait 1e9", "line 2: wait: SECONDS must be at most 86400 (one day), got 1e9"},
    {"frames -3", "line 2: frames: N must be 0 or more, got -3"},
    {"frames 2.5", "line 2: frames: N must be a whole number, got \"2.5\""},
    {"frames 99999999999999999999",
     "line 2: frames: N must be a whole number, got "
     "\"99999999999999999999\""},
    {"tap 10", "line 2: tap: expects X Y, got 1 argument"},
    {"tap 10 nan", "line 2: tap: Y must be a finite number, got \"nan\""},
    {"tap 2000 10", "line 2: tap: (2000, 10) lies off the 1080 x 1920 screen"},
    {"tap-field now", "line 2: tap-field: expects no arguments, got 1 argument"},
    {"press", "line 2: press: expects CONTROL, got 0 arguments"},
    {"press jump",
     "line 2: press: unknown control \"jump\" (one of fight, merge, "
     "upgrade-max-warriors, upgrade-income, retry, continue, mute)"},
    {"dump all", "line 2: dump: expects no arguments, got 1 argument"},
    {"cash lots", "line 2: cash: AMOUNT must be a finite number, got \"lots\""},
    {"screenshot", "line 2: screenshot: expects FILE, got 0 arguments"},
};

TEST(Script, FaultsNameTheirLine) {
    for (const FaultCase& c : kFaults) {
        const app::Script s = app::ParseScript(std::string("dump\n") + c.line + "\ndump\n");
        EXPECT_EQ(s.errors, std::vector<std::string>{c.message}) << c.line;
    }
}

// The step decides how many frames a wait runs; a wait past kMaxFrames would run for hours.
TEST(Script, WaitMustFinishWithinTheFrameBoundAtItsStep) {
    struct Case {
        const char* line;
        float step;
        bool ok;
    };
    // The bound is on seconds divided by step: 86400 s at 1/60 is 5,184,000 frames and passes,
    // 10000.01 s at 0.001 is about 10,000,010 and fails, and 1 s at 1e-8 is about 100,000,000 and
    // fails.
    const Case cases[] = {
        {"wait 86400", 1.0f / 60, true},  // the longest wait at the default step
        {"wait 10000", 0.001f, true},     // exactly 10,000,000 frames
        {"wait 10000.01", 0.001f, false}, {"wait 1", 1e-7f, true}, {"wait 1", 1e-8f, false},
        {"wait 1e-300", 1e-30f, true},  // ends at once, whatever the step
    };
    for (const Case& c : cases) {
        const app::Script s = app::ParseScript(c.line, c.step);
        EXPECT_EQ(s.Ok(), c.ok) << c.line << " at " << c.step;
    }
    // 2 s at 1e-7 is about 20,000,000 frames, twice the bound, and the fault names both the wait
    // and the step since either can be changed to cure it.
    EXPECT_EQ(app::ParseScript("dump\nwait 2", 1e-7f).errors,
              std::vector<std::string>{"line 2: wait: 2 seconds at a step of 1e-07 s take more "
                                       "than 10000000 frames (a larger --dt or a shorter wait)"});
}

// Parsing goes on past a fault and keeps the good dump between the two bad lines. A script with
// errors can therefore still hold commands, so a caller must check Ok() before it runs them.
TEST(Script, ReportsEveryFaultyLineBeforeRunning) {
    const app::Script s = app::ParseScript("frames -1\ndump\nwait x\n");
    EXPECT_FALSE(s.Ok());
    EXPECT_EQ(s.errors.size(), 2u);
    EXPECT_EQ(s.commands.size(), 1u);
}

// Before, a script's bytes went out as they were: an escape sequence acted on the terminal and
// a NUL cut the message short where it was shown.
TEST(Script, EchoedWordsAreEscapedAndCut) {
    using namespace std::string_literals;
    const std::string unknown =
        " (one of wait, frames, tap, tap-field, press, dump, cash, screenshot)";
    struct Case {
        std::string line;
        std::string message;
    };
    // The s suffix keeps the leading NUL, where a plain literal would give an empty string. In the
    // long number the cut counts the sign, the digit and the point, so kEchoLength - 3 zeros
    // remain before the dots.
    const Case cases[] = {
        {"\0\xFF"s, "line 1: unknown command \"\\x00\\xFF\"" + unknown},
        {"\x1B]0;owned\x07", "line 1: unknown command \"\\x1B]0;owned\\x07\"" + unknown},
        {"press \x1B[2J",
         "line 1: press: unknown control \"\\x1B[2J\" (one of fight, merge, "
         "upgrade-max-warriors, upgrade-income, retry, continue, mute)"},
        {"wait -1." + std::string(1'000'000, '0'),
         "line 1: wait: SECONDS must be 0 or more, got -1." +
             std::string(app::kEchoLength - 3, '0') + "..."},
        {std::string(1'000'000, 'x'),
         "line 1: unknown command \"" + std::string(app::kEchoLength, 'x') + "...\"" + unknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::ParseScript(c.line).errors, std::vector<std::string>{c.message})
            << c.message;
}

// Before, a script of millions of bad lines gave a message for each: hundreds of megabytes.
TEST(Script, ListsTheFirstFaultsAndCountsTheRest) {
    std::string text;
    for (int i = 0; i < 100'000; ++i) text += "jump\n";
    const app::Script s = app::ParseScript(text);
    // One entry more than the bound, for the closing line that counts the rest: 100,000 faults
    // less the 50 listed leaves 99,950.
    ASSERT_EQ(s.errors.size(), app::kMaxListedFaults + 1);
    EXPECT_EQ(s.errors[0].rfind("line 1: unknown command", 0), 0u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(s.errors[app::kMaxListedFaults - 1].rfind("line 50: ", 0), 0u);
    EXPECT_EQ(s.errors.back(), "and 99950 more faults (only the first 50 are listed)");
}

}  // namespace
