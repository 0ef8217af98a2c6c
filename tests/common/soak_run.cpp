/*
 * Drives one session attempt after attempt: each pass steps either the bot or the scripted player,
 * then samples the object counts, the session's event totals and the enemy side. The number of
 * attempts ended so far picks the player, numbers the failure messages and ends the loop. An
 * attempt ends in two stages, a win or loss and then the reset after it, and the counts taken
 * after that reset are held against the first attempt's peak. The first failure stops the run, but
 * the totals are still filled in, so a failed result can be described as well.
 */
#include "common/soak_run.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "app/run/snapshot.hpp"
#include "common/soak_player.hpp"
#include "game/flow/game_manager.hpp"
#include "game/units/unit.hpp"
#include "platform/core/object.hpp"
#include "platform/tween/tweens.hpp"
#include "tools/autoplay/autoplay_bot.hpp"
#include "ui/game_ui.hpp"

namespace test {
namespace {

// Each count keeps its own maximum, so the peaks in one result may come from different moments.
void KeepLargest(SoakCounts& into, const SoakCounts& counts) {
    for (size_t i = 0; i < into.size(); ++i) into[i] = std::max(into[i], counts[i]);
}

// Where the attempt stands, for a failure message.
std::string Where(const game::GameManager& gm, int attempt) {
    std::ostringstream out;
    out << "attempt " << attempt << " (level " << gm.CurrentLevelIndex() + 1 << ", table index "
        << gm.LevelIndex();
    const int index = gm.LevelIndex();
    // An index outside the table only leaves the pack out of the message. The sign is tested first
    // because a negative index cast to size_t would become a huge number.
    if (index >= 0 && static_cast<size_t>(index) < gm._levels.size()) {
        out << ", pack " << gm.CurrentPackIndex() + 1 << " of "
            << gm._levels[static_cast<size_t>(index)].Pack().size();
    }
    out << ")";
    return out.str();
}

// The enemy side's hit points and head count: a fight that changes neither is going nowhere.
struct EnemyState {
    double hitPoints = 0;
    size_t count = 0;
    // The doubles are compared exactly: any change at all in the total or the head count, upwards
    // included, counts as movement in the fight.
    bool operator==(const EnemyState&) const = default;
};

EnemyState EnemyStateOf(const game::GameManager& gm) {
    EnemyState state;
    for (const engine::Ref<game::Unit>& ref : gm.EnemyUnits()) {
        // A reference that yields no unit adds neither hit points nor a head, so one whose unit is
        // gone also shows up as a change.
        if (const game::Unit* unit = ref.Get()) {
            state.hitPoints += unit->_currentHitPoints;
            ++state.count;
        }
    }
    return state;
}

}  // namespace

std::optional<int> SoakLevelsFromEnvironment(int unset) {
    const char* text = std::getenv("CROWDFORGE_SOAK_LEVELS");
    if (!text || !*text) return unset;
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    // strtol stops at the first character it cannot use, so "12x" leaves end at the x and is
    // refused, as is text without digits. A number too large for long comes back as the largest
    // long and fails the upper bound, which also keeps the cast to int within range.
    if (*end != '\0' || n < 1 || n > 100000) return std::nullopt;
    return static_cast<int>(n);
}

SoakCounts CountsOf(app::GameSession& session) {
    engine::Scene& scene = session.GetScene();
    // The order must match kSoakCounts: names are looked up by position, so a swap here would
    // mislabel the reports.
    return {engine::Object::LiveCount(), scene.ObjectCount(), scene.GetTweens().ActiveCount(),
            ui::GameUI::Sequences.size(), scene.Routines().Count()};
}

SoakResult RunSoak(app::GameSession& session, const SoakOptions& options) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point wallStart = Clock::now();
    SoakResult result;
    const engine::Time& time = session.GetScene().GetTime();
    const double gameStart = time.Now();
    result.atStart = CountsOf(session);
    result.largestAtLevelStart = result.largestInPlay = result.atStart;
    SoakCounts firstLevelPeak = result.atStart;  // the busiest moment of the first attempt
    SoakPlayer impatient(session);
    app::AutoplayBot bot(session);
    // Attempts are numbered from 0 here: with impatientEvery at 10, attempts 9, 19 and 29 match,
    // the tenth, twentieth and thirtieth played. Zero or less turns the scripted player off, and
    // testing that first avoids a remainder by zero.
    auto impatientPlays = [&](int attempt) {
        return options.impatientEvery > 0 &&
               attempt % options.impatientEvery == options.impatientEvery - 1;
    };

    double levelStart = gameStart;
    long long results = 0;  // wins and losses seen
    long long resets = session.Events().resetGame;
    bool awaitingReset = false;  // an attempt was won or lost; the next begins at the reset
    EnemyState enemies;
    double quietSince = gameStart;  // since when the fight has been on with no enemy hurt
    // This only records the failure; each caller has to leave the loop itself.
    auto fail = [&](const std::string& what) {
        result.failure = what + "; the game as it stands:\n" +
                         app::WriteSnapshotLine(app::TakeSnapshot(session));
    };

    while (result.ended < options.levels) {
        if (impatientPlays(result.ended)) {
            impatient.Step();
        } else {
            bot.Step();
        }
        const double now = time.Now();
        const SoakCounts inPlay = CountsOf(session);
        KeepLargest(result.largestInPlay, inPlay);
        if (result.ended == 0) KeepLargest(firstLevelPeak, inPlay);
        const game::GameManager* gm = session.Objects().gameManager.Get();
        if (!gm) {
            fail("the game manager is gone");
            break;
        }

        const app::GameSession::EventCounts& e = session.Events();
        // The totals are compared with those last seen, so a win or loss is noticed once, on the
        // pass after it happened. The attempt is not counted yet: play goes on until the reset has
        // cleared the field.
        if (e.gameWin + e.gameOver > results) {
            results = e.gameWin + e.gameOver;
            awaitingReset = true;
        }
        if (awaitingReset && e.resetGame > resets) {
            resets = e.resetGame;
            awaitingReset = false;
            // This has to come before the increment, while result.ended is still the number of the
            // attempt just finished; afterwards it would ask about the next one.
            if (impatientPlays(result.ended)) ++result.impatientAttempts;
            ++result.ended;
            // A tie keeps the earlier attempt. The number stored counts from 1, because
            // result.ended has already moved on.
            if (now - levelStart > result.longestLevel) {
                result.longestLevel = now - levelStart;
                result.longestLevelNumber = result.ended;
            }
            levelStart = now;
            session.Frame();  // objects destroyed by the reset leave at the frame's end
            const SoakCounts level = CountsOf(session);
            KeepLargest(result.largestAtLevelStart, level);
            // An attempt starts with one warrior and its first pack: never twice what the first
            // attempt needed at its busiest (later packs are larger, hence the slack).
            for (size_t i = 0; i < level.size(); ++i) {
                // The peak is final by now, as it grows only while no attempt has ended. With a
                // peak of 100 objects the limit is 264, so 264 passes and 265 fails.
                if (level[i] > 2 * firstLevelPeak[i] + 64) {
                    fail(std::string(kSoakCounts[i].name) + " at the start of attempt " +
                         std::to_string(result.ended + 1) + " is " + std::to_string(level[i]) +
                         ", more than twice the first attempt's peak of " +
                         std::to_string(firstLevelPeak[i]) + " plus 64");
                    break;
                }
            }
            // The break above leaves only the loop over the counts; this one ends the run.
            if (!result.failure.empty()) break;
        }

        const EnemyState seen = EnemyStateOf(*gm);
        // The quiet clock restarts on each pass without a fight or with any change on the enemy
        // side, so only an unbroken standstill within a fight can reach the limit.
        if (!gm->IsFight() || !(seen == enemies)) quietSince = now;
        enemies = seen;
        if (now - quietSince > options.stuckFight) {
            fail(Where(*gm, result.ended + 1) + " is stuck: its fight has gone on " +
                 std::to_string(static_cast<int>(options.stuckFight)) +
                 " s of game time with no enemy losing a hit point (" +
                 std::to_string(gm->PlayerUnits().size()) + " warriors of the player fighting, " +
                 std::to_string(seen.count) + " enemies left)");
            break;
        }
        // Time outside fights counts here too, which catches an attempt that never gets as far as
        // a fight and so keeps restarting the quiet clock.
        if (now - levelStart > options.levelBudget) {
            fail(Where(*gm, result.ended + 1) + " did not end within " +
                 std::to_string(static_cast<int>(options.levelBudget)) + " s of game time");
            break;
        }
    }
    result.wins = session.Events().gameWin;
    result.gameSeconds = time.Now() - gameStart;
    result.wallSeconds = std::chrono::duration<double>(Clock::now() - wallStart).count();
    return result;
}

std::string DescribeSoak(const SoakResult& result, int levels) {
    std::ostringstream out;
    // snprintf cuts a line off at the buffer's size instead of overrunning it; a longer format
    // needs a larger buffer, or the line loses its end and its newline.
    char line[200];
    std::snprintf(line, sizeof line,
                  "soak: %d of %d attempts ended (%lld wins; %d by the impatient player), %.0f s "
                  "of game time in %.1f s, longest attempt %d: %.0f s\n",
                  result.ended, levels, result.wins, result.impatientAttempts, result.gameSeconds,
                  result.wallSeconds, result.longestLevelNumber, result.longestLevel);
    out << line;
    // The column widths, 22, 8, 12 and 8, have to equal those of the rows below or the table no
    // longer lines up.
    std::snprintf(line, sizeof line, "soak: %-22s %8s %12s %8s\n", "count", "at start",
                  "level start", "in play");
    out << line;
    for (size_t i = 0; i < result.atStart.size(); ++i) {
        std::snprintf(line, sizeof line, "soak: %-22s %8zu %12zu %8zu\n", kSoakCounts[i].name,
                      result.atStart[i], result.largestAtLevelStart[i], result.largestInPlay[i]);
        out << line;
    }
    return out.str();
}

}  // namespace test
