#pragma once
// The runner's script: one command a line, '#' starts a comment, blank lines are skipped.
//
//   wait SECONDS      run frames until that much scaled game time has passed
//   frames N          run N frames
//   tap X Y           pointer down at (X, Y) for one frame, up the next (two frames); pixels of
//                     the 1080 x 1920 reference screen, origin bottom left
//   tap-field         a tap on the play field where no interface element is
//   press CONTROL     a tap at the centre of a shown control: fight, merge,
//                     upgrade-max-warriors, upgrade-income, retry, continue
//   dump              print one snapshot (a line of JSON) to standard output
//   cash AMOUNT       testing aid: change the balance by AMOUNT (negative allowed)
//   screenshot FILE   write the frame as a PNG (windowed runs; headless runs note and skip it)
//
// The whole text is parsed before anything runs, so every faulty line is reported first.

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "app/scene_file/scene_data.hpp"

namespace app {

enum class CommandKind { Wait, Frames, Tap, TapField, Press, Dump, Cash, Screenshot };

struct ScriptCommand {
    CommandKind kind = CommandKind::Dump;
    int line = 0;                          // 1-based line of the script
    double seconds = 0;                    // wait
    long long frames = 0;                  // frames
    glm::vec2 point{0, 0};                 // tap
    ControlId control = ControlId::Fight;  // press
    double amount = 0;                     // cash
    std::string file;                      // screenshot
};

struct Script {
    std::vector<ScriptCommand> commands;
    // "line N: what is wrong", the first kMaxListedFaults and a line counting the rest; the
    // script runs only without any.
    std::vector<std::string> errors;

    bool Ok() const { return errors.empty(); }
};

// Limits that keep a typo from running for days. A wait may run at most kMaxFrames frames too:
// at a small step a long wait is refused.
inline constexpr double kMaxWaitSeconds = 86400;
inline constexpr long long kMaxFrames = 10'000'000;
inline constexpr double kDefaultFrameStep = 1.0 / 60.0;
// A frame's scaled time is a float; a wait ends this much early to absorb its rounding, so
// "wait 1" at 1/60 is exactly 60 frames.
inline constexpr double kWaitTolerance = 1e-6;
inline constexpr glm::vec2 kScreenSize{1080, 1920};

// `frameStep`: the step the script will run at, which decides how many frames a wait takes.
Script ParseScript(std::string_view text, float frameStep = static_cast<float>(kDefaultFrameStep));

// The frames a wait of `seconds` runs at a step of `frameStep` seconds, at time scale 1.
double WaitFrames(double seconds, float frameStep);

// The script's name of a control ("upgrade-max-warriors").
const char* ControlScriptName(ControlId id);

}  // namespace app
