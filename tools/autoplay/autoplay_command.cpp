/*
 * Turns the autoplay flags into a checked command and plays it, one run per player. The flag texts
 * are stored raw while the command line is parsed; ParseAutoplayFlags later converts them through
 * one reader per kind of value, stopping at the first bad one. RunAutoplayCommand then builds a
 * fresh session for each player, prints a summary line after each run, writes the report if one
 * was asked for, and folds how the runs ended into a single exit status. The flag struct has to
 * stay in place from registration until parsing is done, because the options hold references into
 * it.
 */
#include "tools/autoplay/autoplay_command.hpp"

#include <algorithm>
#include <cmath>

#include "app/assembly/game_session.hpp"
#include "app/scene_file/echo_text.hpp"
#include "tools/autoplay/autoplay_run.hpp"
#include "tools/autoplay/balance_report.hpp"
#include "tools/autoplay/report_file.hpp"
#include "utils/char_conv.hpp"

namespace app {
namespace {

// Limits --levels and --max-attempts alike, as both go through ReadCount.
constexpr int kMaxLevels = 1000;
constexpr double kMaxMinutes = 1440;
constexpr double kMaxWallSeconds = 86400;

// A null option, which is what the flags hold until AddAutoplayOptions has run, counts as not
// given.
bool Given(const CLI::Option* option) {
    return option && option->count() > 0;
}

// One helper for each kind of autoplay flag; each leaves `value` alone when its flag is not
// given, and says what is wrong in `fault` when its text is bad.

// A whole count from 1 to kMaxLevels.
bool ReadCount(const CLI::Option* option, const std::string& text, int& value, std::string& fault) {
    if (!Given(option)) return true;
    const std::optional<int> n = utils::ParseExact<int>(text);
    // Zero is refused, so for --max-attempts the "never give up" setting can only be had by
    // leaving the flag out.
    if (!n || *n < 1 || *n > kMaxLevels) {
        fault = option->get_name() + " must be a whole number from 1 to " +
                std::to_string(kMaxLevels) + ", got \"" + EchoText(text) + "\"";
        return false;
    }
    value = *n;
    return true;
}

// A run's bound: a number of `unit` above 0 and at most `most`.
bool ReadBound(const CLI::Option* option, const std::string& text, const char* unit, double most,
               double& value, std::string& fault) {
    if (!Given(option)) return true;
    const std::optional<double> v = utils::ParseExact<double>(text);
    // The finite test is needed for NaN, which would slip past both comparisons because each is
    // false for it.
    if (!v || !std::isfinite(*v) || *v <= 0 || *v > most) {
        // The limit is cast to int because std::to_string on a double would print 1440.000000
        // instead of 1440.
        fault = option->get_name() + " must be a number of " + unit +
                " greater than 0 and at most " + std::to_string(static_cast<int>(most)) +
                ", got \"" + EchoText(text) + "\"";
        return false;
    }
    value = *v;
    return true;
}

// The players a --player list names, each once, in the order first named.
bool ReadPlayers(const CLI::Option* option, const std::vector<std::string>& names,
                 std::vector<PlayerProfile>& players, std::string& fault) {
    if (!Given(option)) return true;
    // The list arrives holding the default Skilled, which must go, or "--player idle" would play
    // two profiles.
    players.clear();
    for (const std::string& name : names) {
        std::vector<PlayerProfile> named;
        if (name == "all") {
            named = AllProfiles();
        } else if (const std::optional<PlayerProfile> p = ProfileNamed(name)) {
            named = {*p};
        } else {
            fault = option->get_name() +
                    " must be skilled, impatient, idle, thrifty, cautious or all, got \"" +
                    EchoText(name) + "\"";
            return false;
        }
        for (PlayerProfile p : named) {
            // Naming idle and then all keeps Idle first, appends the other profiles in AllProfiles
            // order and skips the second Idle.
            if (std::find(players.begin(), players.end(), p) == players.end()) players.push_back(p);
        }
    }
    return true;
}

// The message and exit status of one run's stop; 0 when it won its levels.
int ReportStop(const AutoplayResult& result, const AutoplayCommand& command, std::ostream& err) {
    // RunAutoplay leaves its loop as soon as it sets one of these three flags, so at most one is
    // true and the order of the tests does not matter.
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
    // Each is kept as given and checked once --autoplay is known to be on.
    const auto add = [&cli](const char* flag, auto& into, const std::string& help,
                            const char* typeName) {
        // The target's type is generic because --player collects into a vector, so that it can be
        // repeated, while the others fill a string.
        return cli.add_option(flag, into, "With --autoplay: " + help)->type_name(typeName);
    };
    // The defaults named in these help texts are typed by hand and must change together with those
    // in AutoplayCommand.
    flags.levelsOption = add("--levels", flags.levels, "levels to win (default 10)", "N");
    flags.maxMinutesOption =
        add("--max-minutes", flags.maxMinutes, "bound on game time in minutes (default 120)", "M");
    flags.maxWallSecondsOption = add("--max-wall-seconds", flags.maxWallSeconds,
                                     "bound on wall-clock time in seconds (default 600)", "S");
    flags.maxAttemptsOption =
        add("--max-attempts", flags.maxAttempts, "give a level up after N lost attempts", "N");
    flags.playerOption =
        add("--player", flags.players,
            "skilled, impatient, idle, thrifty, cautious or all (repeatable)", "NAME");
    flags.reportOption = add("--report", flags.report, "write the balance report", "FILE.html");
}

std::optional<AutoplayCommand> ParseAutoplayFlags(const AutoplayFlags& flags, bool scriptGiven,
                                                  std::string& fault) {
    if (!flags.on) {
        // With none of these flags given, the empty result leaves `fault` untouched, which is how
        // a caller tells "not asked for" from an error.
        for (const CLI::Option* option :
             {flags.levelsOption, flags.maxMinutesOption, flags.maxWallSecondsOption,
              flags.maxAttemptsOption, flags.playerOption, flags.reportOption}) {
            if (Given(option)) {
                fault = option->get_name() + " works only with --autoplay";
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
    // The chain stops at the first reader that fails, so `fault` names one flag, and the
    // half-filled command is dropped below.
    const bool ok =
        ReadCount(flags.levelsOption, flags.levels, command.levels, fault) &&
        ReadCount(flags.maxAttemptsOption, flags.maxAttempts, command.maxAttempts, fault) &&
        ReadPlayers(flags.playerOption, flags.players, command.players, fault) &&
        ReadBound(flags.maxMinutesOption, flags.maxMinutes, "game minutes", kMaxMinutes,
                  command.maxMinutes, fault) &&
        ReadBound(flags.maxWallSecondsOption, flags.maxWallSeconds, "seconds", kMaxWallSeconds,
                  command.maxWallSeconds, fault);
    if (!ok) return std::nullopt;
    if (Given(flags.reportOption)) {
        // An empty name has to be refused: an empty `report` in the command means no report, so
        // the request would silently vanish.
        if (flags.report.empty()) {
            fault = flags.reportOption->get_name() + " needs a file name";
            return std::nullopt;
        }
        command.report = flags.report;
    }
    return command;
}

int RunAutoplayCommand(const AutoplayCommand& command, SceneData data, uint64_t seed, float dt,
                       const std::string& sceneName, std::ostream& out, std::ostream& err,
                       bool progress) {
    const std::string reportName = EchoText(command.report, kEchoNameLength);
    std::optional<ReportFile> report;
    if (!command.report.empty()) {
        std::string fault;
        // Checked before any play, so that a path failing the check ends the command at once
        // instead of after runs that may take hours.
        report = ReportFile::Check(command.report, fault);
        if (!report) {
            err << "crowdforge-sim: cannot write the report " << reportName << ": " << fault
                << '\n';
            return 2;
        }
    }
    std::vector<AutoplayResult> results;
    for (PlayerProfile player : command.players) {
        // `data` is not moved from, because the next player's session needs it again.
        GameSession session(data, seed, dt);
        session.Start();
        AutoplayPolicy policy;
        policy.profile = player;
        results.push_back(RunAutoplay(
            session,
            {command.levels, command.maxMinutes, command.maxWallSeconds, command.maxAttempts},
            policy, progress ? &err : nullptr));
        // Flushed per run, so a finished summary can be read while the next player is still going.
        out << WriteSummaryLine(results.back()) << '\n' << std::flush;
    }
    if (report) {
        std::string fault;
        const std::string page = WriteBalanceReport(
            results, {sceneName, dt, command.levels, command.maxMinutes, command.maxWallSeconds});
        // A failed write returns before the stop messages below, so its status replaces whatever
        // the runs would have given.
        if (!report->Write(page, fault)) {
            err << "crowdforge-sim: writing the report " << reportName << " failed: " << fault
                << '\n';
            return 1;
        }
    }
    int status = 0;
    for (const AutoplayResult& result : results) {
        const int s = ReportStop(result, command, err);
        // The first stop sets the status, except that a give-up yields to a later time-out. Runs
        // ending 5, 3, 4 give 5, then 3, and stay at 3; runs ending 4, 5 stay at 4.
        if (s != 0 && (status == 0 || status == kAutoplayGaveUp)) status = s;
    }
    return status;
}

}  // namespace app
