#include "tools/autoplay/autoplay_command.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <tuple>
#include <type_traits>

#include "app/assembly/game_session.hpp"
#include "tools/autoplay/autoplay_run.hpp"
#include "tools/autoplay/balance_report.hpp"
#include "utils/char_conv.hpp"

namespace app {
namespace {

constexpr int kMaxLevels = 1000;
constexpr double kMaxMinutes = 1440;
constexpr double kMaxWallSeconds = 86400;

template <class T>
std::optional<T> ParseWhole(const std::string& text) {
    T value{};
    std::from_chars_result read;
    if constexpr (std::is_floating_point_v<T>) {
        read = utils::FromChars(text.data(), text.data() + text.size(), value);
    } else {
        read = std::from_chars(text.data(), text.data() + text.size(), value);
    }
    const auto [end, ec] = read;
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A run's bound: a number above 0 and at most `most`.
struct Bound {
    const CLI::Option* option;
    const std::string* text;
    const char* flag;
    const char* unit;
    double most;
    double* value;
};

bool Given(const CLI::Option* option) {
    return option && option->count() > 0;
}

// The message and exit status of one run's stop; 0 when it won its levels.
int ReportStop(const AutoplayResult& result, const AutoplayCommand& command, std::ostream& err) {
    if (result.timedOut) {
        err << "crowdforge-sim: autoplay (" << result.player << ") reached " << command.maxMinutes
            << " game minutes with " << result.levelsWon << " of " << command.levels
            << " levels won\n";
        return kAutoplayTimedOut;
    }
    if (result.wallTimedOut) {
        err << "crowdforge-sim: autoplay (" << result.player << ") reached "
            << command.maxWallSeconds << " wall-clock seconds with " << result.levelsWon << " of "
            << command.levels << " levels won\n";
        return kAutoplayWallTimedOut;
    }
    if (result.gaveUp) {
        err << "crowdforge-sim: autoplay (" << result.player << ") gave up after "
            << command.maxAttempts << " lost attempts with " << result.levelsWon << " of "
            << command.levels << " levels won\n";
        return kAutoplayGaveUp;
    }
    return 0;
}

}  // namespace

void AddAutoplayOptions(CLI::App& cli, AutoplayFlags& flags) {
    cli.add_flag("--autoplay", flags.on, "Let the bot play and print one JSON summary line");
    flags.levelsOption =
        cli.add_option("--levels", flags.levels, "With --autoplay: levels to win (default 10)")
            ->type_name("N");
    flags.maxMinutesOption =
        cli.add_option("--max-minutes", flags.maxMinutes,
                       "With --autoplay: bound on game time in minutes (default 120)")
            ->type_name("M");
    flags.maxWallSecondsOption =
        cli.add_option("--max-wall-seconds", flags.maxWallSeconds,
                       "With --autoplay: bound on wall-clock time in seconds (default 600)")
            ->type_name("S");
    flags.maxAttemptsOption =
        cli.add_option("--max-attempts", flags.maxAttempts,
                       "With --autoplay: give a level up after N lost attempts")
            ->type_name("N");
    flags.playerOption =
        cli.add_option("--player", flags.players,
                       "With --autoplay: skilled, impatient, idle, thrifty or all (repeatable)")
            ->type_name("NAME");
    flags.reportOption =
        cli.add_option("--report", flags.report, "With --autoplay: write the balance report")
            ->type_name("FILE.html");
}

std::optional<AutoplayCommand> ParseAutoplayFlags(const AutoplayFlags& flags, bool scriptGiven,
                                                  std::string& fault) {
    const std::pair<const CLI::Option*, const char*> needsAutoplay[] = {
        {flags.levelsOption, "--levels"},
        {flags.maxMinutesOption, "--max-minutes"},
        {flags.maxWallSecondsOption, "--max-wall-seconds"},
        {flags.maxAttemptsOption, "--max-attempts"},
        {flags.playerOption, "--player"},
        {flags.reportOption, "--report"}};
    if (!flags.on) {
        for (const auto& [option, name] : needsAutoplay) {
            if (Given(option)) {
                fault = std::string(name) + " works only with --autoplay";
                return std::nullopt;
            }
        }
        return std::nullopt;
    }
    if (scriptGiven) {
        fault = "--autoplay plays by itself: it takes no --script";
        return std::nullopt;
    }
    AutoplayCommand command;
    // Whole counts from 1 to 1000.
    const std::tuple<const CLI::Option*, const std::string*, const char*, int*> counts[] = {
        {flags.levelsOption, &flags.levels, "--levels", &command.levels},
        {flags.maxAttemptsOption, &flags.maxAttempts, "--max-attempts", &command.maxAttempts},
    };
    for (const auto& [option, text, flag, value] : counts) {
        if (!Given(option)) continue;
        const std::optional<int> n = ParseWhole<int>(*text);
        if (!n || *n < 1 || *n > kMaxLevels) {
            fault = std::string(flag) + " must be a whole number from 1 to " +
                    std::to_string(kMaxLevels) + ", got \"" + *text + "\"";
            return std::nullopt;
        }
        *value = *n;
    }
    if (Given(flags.playerOption)) {
        command.players.clear();
        for (const std::string& name : flags.players) {
            std::vector<PlayerProfile> named;
            if (name == "all") {
                named = AllProfiles();
            } else if (const std::optional<PlayerProfile> p = ProfileNamed(name)) {
                named = {*p};
            } else {
                fault = "--player must be skilled, impatient, idle, thrifty or all, got \"" + name +
                        "\"";
                return std::nullopt;
            }
            for (PlayerProfile p : named) {
                if (std::find(command.players.begin(), command.players.end(), p) ==
                    command.players.end())
                    command.players.push_back(p);
            }
        }
    }
    const Bound bounds[] = {
        {flags.maxMinutesOption, &flags.maxMinutes, "--max-minutes", "game minutes", kMaxMinutes,
         &command.maxMinutes},
        {flags.maxWallSecondsOption, &flags.maxWallSeconds, "--max-wall-seconds", "seconds",
         kMaxWallSeconds, &command.maxWallSeconds},
    };
    for (const Bound& b : bounds) {
        if (!Given(b.option)) continue;
        const std::optional<double> v = ParseWhole<double>(*b.text);
        if (!v || !std::isfinite(*v) || *v <= 0 || *v > b.most) {
            fault = std::string(b.flag) + " must be a number of " + b.unit +
                    " greater than 0 and at most " + std::to_string(static_cast<int>(b.most)) +
                    ", got \"" + *b.text + "\"";
            return std::nullopt;
        }
        *b.value = *v;
    }
    if (Given(flags.reportOption)) {
        if (flags.report.empty()) {
            fault = "--report needs a file name";
            return std::nullopt;
        }
        command.report = flags.report;
    }
    return command;
}

int RunAutoplayCommand(const AutoplayCommand& command, SceneData data, uint64_t seed, float dt,
                       const std::string& sceneName, std::ostream& out, std::ostream& err,
                       bool progress) {
    // Opened before the run, so a report that cannot be written costs no playing time.
    std::ofstream report;
    if (!command.report.empty()) {
        report.open(command.report, std::ios::binary | std::ios::trunc);
        if (!report) {
            err << "crowdforge-sim: cannot write the report " << command.report << '\n';
            return 2;
        }
    }
    std::vector<AutoplayResult> results;
    for (PlayerProfile player : command.players) {
        GameSession session(data, seed, dt);
        session.Start();
        AutoplayPolicy policy;
        policy.profile = player;
        results.push_back(RunAutoplay(
            session,
            {command.levels, command.maxMinutes, command.maxWallSeconds, command.maxAttempts},
            policy, progress ? &err : nullptr));
        out << WriteSummaryLine(results.back()) << '\n' << std::flush;
    }
    if (report.is_open()) {
        report << WriteBalanceReport(
            results, {sceneName, dt, command.levels, command.maxMinutes, command.maxWallSeconds});
        report.close();
        if (!report) {
            err << "crowdforge-sim: writing the report " << command.report << " failed\n";
            return 1;
        }
    }
    int status = 0;
    for (const AutoplayResult& result : results) {
        const int s = ReportStop(result, command, err);
        if (s != 0 && (status == 0 || status == kAutoplayGaveUp)) status = s;
    }
    return status;
}

}  // namespace app
