/*
 * Turns script text into commands and faults without running anything. ParseScript cuts the text
 * into lines, strips comments and splits the words; ParseCommand checks one line's words and fills
 * one ScriptCommand. A faulty line adds a message and the parse goes on, so `commands` can hold
 * the good lines of a script that is not Ok. The frame step takes part in the check, because it
 * decides how many frames a wait needs.
 */
#include "app/run/script.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

#include "app/scene_file/echo_text.hpp"
#include "app/scene_file/fault_list.hpp"
#include "utils/char_conv.hpp"

namespace app {
namespace {

// Entry i names the ControlId of value i: ParseCommand casts the index to the id and
// ControlScriptName casts it back. Reordering the names or the enum alone would make "press" tap a
// different control.
constexpr const char* kControlNames[kControlCount] = {
    "fight", "merge", "upgrade-max-warriors", "upgrade-income", "retry", "continue", "mute"};

// '\r' counts as a blank, so a script with Windows line ends gives the same words. '\n' can't
// occur here, as ParseScript has already cut the lines.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// The words are views into the script's text and live only as long as it does. Blanks at either
// end give no empty words, and a blank line gives an empty list.
std::vector<std::string_view> Split(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsSpace(line[i])) ++i;
        const size_t start = i;
        while (i < line.size() && !IsSpace(line[i])) ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// NaN has to be refused here: every comparison with it is false, so it would slip through the
// range checks of wait, tap and cash. One leading '+' is dropped, so "+5" reads as "5".
std::optional<double> ParseNumber(std::string_view word) {
    if (!word.empty() && word[0] == '+') word.remove_prefix(1);
    const std::optional<double> value = utils::ParseExact<double>(word);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

std::optional<long long> ParseWhole(std::string_view word) {
    if (!word.empty() && word[0] == '+') word.remove_prefix(1);
    return utils::ParseExact<long long>(word);
}

std::string Quote(std::string_view s) {
    return "\"" + EchoText(s) + "\"";
}

// The stream's default format keeps six significant digits, so 1/60 shows as 0.0166667 and a tiny
// step as 1e-07, where std::to_string would print 0.000000.
std::string DescribeStep(float step) {
    std::ostringstream s;
    s << step;
    return s.str();
}

std::string ControlList() {
    std::string list;
    for (int i = 0; i < kControlCount; ++i) list += std::string(i ? ", " : "") + kControlNames[i];
    return list;
}

// Parses one line's words into `cmd`; returns the fault, or an empty string.
std::string ParseCommand(const std::vector<std::string_view>& words, float frameStep,
                         ScriptCommand& cmd) {
    // Needs at least one word; ParseScript skips lines that have none.
    const std::string_view name = words[0];
    const size_t args = words.size() - 1;
    // Each branch calls this before it reads words[1] or words[2], which exist only when the count
    // is right.
    auto arity = [&](size_t n, const char* usage) -> std::string {
        if (args == n) return {};
        return std::string(name) + ": expects " + usage + ", got " + std::to_string(args) +
               (args == 1 ? " argument" : " arguments");
    };
    auto number = [&](size_t i, const char* what, std::optional<double>& out) -> std::string {
        out = ParseNumber(words[i]);
        if (out) return {};
        return std::string(name) + ": " + what + " must be a finite number, got " + Quote(words[i]);
    };

    if (name == "wait") {
        if (auto e = arity(1, "SECONDS"); !e.empty()) return e;
        std::optional<double> s;
        if (auto e = number(1, "SECONDS", s); !e.empty()) return e;
        if (*s < 0) return "wait: SECONDS must be 0 or more, got " + EchoText(words[1]);
        if (*s > kMaxWaitSeconds)
            return "wait: SECONDS must be at most 86400 (one day), got " + EchoText(words[1]);
        // A wait within the one-day limit can still be too long in frames: 20000 seconds at a step
        // of 0.001 is about 20 million. The count is compared as a double because at a very small
        // step it may not fit an integer.
        if (WaitFrames(*s, frameStep) > static_cast<double>(kMaxFrames)) {
            return "wait: " + EchoText(words[1]) + " seconds at a step of " +
                   DescribeStep(frameStep) +
                   " s take more than 10000000 frames (a larger --dt or a shorter wait)";
        }
        cmd.kind = CommandKind::Wait;
        cmd.seconds = *s;
    } else if (name == "frames") {
        if (auto e = arity(1, "N"); !e.empty()) return e;
        std::optional<long long> n = ParseWhole(words[1]);
        if (!n) return "frames: N must be a whole number, got " + Quote(words[1]);
        if (*n < 0) return "frames: N must be 0 or more, got " + EchoText(words[1]);
        if (*n > kMaxFrames) return "frames: N must be at most 10000000, got " + EchoText(words[1]);
        cmd.kind = CommandKind::Frames;
        cmd.frames = *n;
    } else if (name == "tap") {
        if (auto e = arity(2, "X Y"); !e.empty()) return e;
        std::optional<double> x, y;
        if (auto e = number(1, "X", x); !e.empty()) return e;
        if (auto e = number(2, "Y", y); !e.empty()) return e;
        // The edges belong to the screen: X may be 0 or 1080 and Y 0 or 1920. The test uses the
        // doubles, before they are rounded to float.
        if (*x < 0 || *x > kScreenSize.x || *y < 0 || *y > kScreenSize.y) {
            return "tap: (" + EchoText(words[1]) + ", " + EchoText(words[2]) +
                   ") lies off the 1080 x 1920 screen";
        }
        cmd.kind = CommandKind::Tap;
        cmd.point = {static_cast<float>(*x), static_cast<float>(*y)};
    } else if (name == "tap-field") {
        if (auto e = arity(0, "no arguments"); !e.empty()) return e;
        cmd.kind = CommandKind::TapField;
    } else if (name == "press") {
        if (auto e = arity(1, "CONTROL"); !e.empty()) return e;
        // A match returns from inside the loop, so getting past it means that no name fitted.
        for (int i = 0; i < kControlCount; ++i) {
            if (words[1] == kControlNames[i]) {
                cmd.kind = CommandKind::Press;
                cmd.control = static_cast<ControlId>(i);
                return {};
            }
        }
        return "press: unknown control " + Quote(words[1]) + " (one of " + ControlList() + ")";
    } else if (name == "dump") {
        if (auto e = arity(0, "no arguments"); !e.empty()) return e;
        cmd.kind = CommandKind::Dump;
    } else if (name == "cash") {
        if (auto e = arity(1, "AMOUNT"); !e.empty()) return e;
        std::optional<double> a;
        if (auto e = number(1, "AMOUNT", a); !e.empty()) return e;
        if (std::fabs(*a) > 1e30)
            return "cash: AMOUNT must be within 1e30, got " + EchoText(words[1]);
        cmd.kind = CommandKind::Cash;
        cmd.amount = *a;
    } else if (name == "screenshot") {
        if (auto e = arity(1, "FILE"); !e.empty()) return e;
        cmd.kind = CommandKind::Screenshot;
        // Copied into a string because the command outlives the view. A name can't hold a blank,
        // since "my shot.png" counts as two arguments.
        cmd.file = std::string(words[1]);
    } else {
        return "unknown command " + Quote(name) +
               " (one of wait, frames, tap, tap-field, press, dump, cash, screenshot)";
    }
    return {};
}

}  // namespace

// `id` indexes the table unchecked, so it must be a real control and not a count or a cast from
// outside the range.
const char* ControlScriptName(ControlId id) {
    return kControlNames[static_cast<int>(id)];
}

double WaitFrames(double seconds, float frameStep) {
    // The tolerance absorbs the rounding of the step: 0.01 as a float is slightly less than 0.01,
    // so 1 / step is just over 100 and would round up to 101 frames, while 0.999999 / step gives
    // 100. The maximum keeps "wait 0" at 0 frames. PlayScript takes the same tolerance off its
    // target, so the two must change together.
    return std::ceil(std::max(0.0, seconds - kWaitTolerance) / frameStep);
}

Script ParseScript(std::string_view text, float frameStep) {
    Script script;
    FaultList faults;
    int lineNumber = 0;
    size_t pos = 0;
    // The last line runs to the end of the text and sets `pos` to text.size() + 1, so the loop
    // ends even when a blank last line skips the break below.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // Counted before blank lines are skipped, so the numbers match the script as its writer
        // sees it.
        ++lineNumber;
        // A '#' cuts the line wherever it stands, even inside a word: "screenshot a#1.png" is left
        // with the file name "a".
        if (const size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        const std::vector<std::string_view> words = Split(line);
        if (words.empty()) continue;
        ScriptCommand cmd;
        cmd.line = lineNumber;
        const std::string fault = ParseCommand(words, frameStep, cmd);
        if (fault.empty()) {
            script.commands.push_back(std::move(cmd));
        } else {
            faults.Add("line " + std::to_string(lineNumber) + ": " + fault);
        }
        if (end == text.size()) break;
    }
    script.errors = std::move(faults).Lines();
    return script;
}

}  // namespace app
