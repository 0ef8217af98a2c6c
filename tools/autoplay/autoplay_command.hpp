#pragma once
// crowdforge-sim --autoplay: the bot plays the scene and prints one JSON summary line.
//
//   --autoplay           let the bot play instead of a script
//   --levels N           stop once N levels are won (1 to 1000; default 10)
//   --max-minutes M      bound on game time, minutes (> 0, at most 1440; default 120)
//   --max-wall-seconds S bound on wall-clock time, seconds (> 0, at most 86400; default 600)
//   --max-attempts N     give a level up after N lost attempts (1 to 1000; default: never)
//   --player NAME        who plays: skilled (default), impatient, idle, thrifty, cautious or all;
//   may be
//                        given more than once, each profile plays the same seed in turn
//   --report FILE        write the balance report there, one self-contained HTML page
//
// One summary line per player. Exit status: 0 the levels were won; 3 the game-time bound came
// first, 4 the wall-clock bound, 5 a level was given up (the summaries and the report are still
// written); 2 a bad flag value.

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/scene_file/scene_data.hpp"
#include "tools/autoplay/autoplay_bot.hpp"

namespace app {

struct AutoplayFlags {
    bool on = false;
    std::string levels, maxMinutes, maxWallSeconds, maxAttempts, report;
    std::vector<std::string> players;
    CLI::Option* levelsOption = nullptr;
    CLI::Option* maxAttemptsOption = nullptr;
    CLI::Option* playerOption = nullptr;
    CLI::Option* maxMinutesOption = nullptr;
    CLI::Option* maxWallSecondsOption = nullptr;
    CLI::Option* reportOption = nullptr;
};

void AddAutoplayOptions(CLI::App& cli, AutoplayFlags& flags);

struct AutoplayCommand {
    int levels = 10;
    double maxMinutes = 120;
    double maxWallSeconds = 600;
    int maxAttempts = 0;  // 0: never give up
    std::vector<PlayerProfile> players{PlayerProfile::Skilled};
    std::string report;  // empty: no report
};

// The checked flags. None without --autoplay, and none with `fault` set ("--levels must be
// ...") when a value is bad or an autoplay flag comes without --autoplay.
std::optional<AutoplayCommand> ParseAutoplayFlags(const AutoplayFlags& flags, bool scriptGiven,
                                                  std::string& fault);

inline constexpr int kAutoplayTimedOut = 3;
inline constexpr int kAutoplayWallTimedOut = 4;
inline constexpr int kAutoplayGaveUp = 5;

// Runs the bot on a fresh session and writes the summary to `out`. `sceneName` goes into the
// report; with `progress` the bar is drawn on `err`.
int RunAutoplayCommand(const AutoplayCommand& command, SceneData data, uint64_t seed, float dt,
                       const std::string& sceneName, std::ostream& out, std::ostream& err,
                       bool progress);

}  // namespace app
