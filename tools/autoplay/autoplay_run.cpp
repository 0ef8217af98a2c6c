#include "tools/autoplay/autoplay_run.hpp"

#include <chrono>
#include <optional>

#include "game/flow/game_manager.hpp"
#include "tools/autoplay/autoplay_progress.hpp"
#include "tools/autoplay/autoplay_view.hpp"

namespace app {
namespace {

// The level being played: what the record needs once it ends.
struct OpenLevel {
    double start = 0;
    int attempts = 1;
    bool lost = false;  // this attempt has ended in a loss; the game may raise it more than once
    double earnedBefore = 0;  // kills paid in the lost attempts (a retry starts the count again)
};

double LevelEarnings(GameSession& session) {
    const game::GameManager* gm = session.Objects().gameManager.Get();
    return gm ? gm->LevelEarnings() : 0;
}

LevelRecord Close(GameSession& session, const OpenLevel& open, bool won) {
    const GameView view = ReadGameView(session);
    LevelRecord record;
    record.levelIndex = view.levelIndex;
    record.levelNumber = view.levelsPlayed + 1;
    record.attempts = open.attempts;
    record.gameSeconds = session.GetScene().GetTime().Now() - open.start;
    record.cash = view.cash;
    record.tiers = PlayerTierCounts(session);
    record.crowdLevel = view.crowdLevel;
    record.incomeLevel = view.incomeLevel;
    record.crowdCost = view.crowdCost;
    record.incomeCost = view.incomeCost;
    record.earnings = open.earnedBefore + LevelEarnings(session);
    record.won = won;
    return record;
}

}  // namespace

AutoplayResult RunAutoplay(GameSession& session, const AutoplayGoal& goal,
                           const AutoplayPolicy& policy, std::ostream* progress) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point wallStart = Clock::now();
    const engine::Time& time = session.GetScene().GetTime();
    const double gameStart = time.Now();
    const double bound = gameStart + goal.maxMinutes * 60;

    AutoplayResult result;
    result.seed = session.Seed();
    result.player = std::string(ProfileName(policy.profile));
    AutoplayBot bot(session, policy);
    std::optional<ProgressBar> bar;
    if (progress) bar.emplace(*progress);
    // Events count from the session's start: a loss before the first move is the first
    // level's.
    GameSession::EventCounts seen{};
    std::optional<OpenLevel> open = OpenLevel{time.Now()};
    auto wall = [&] { return std::chrono::duration<double>(Clock::now() - wallStart).count(); };

    for (long long step = 0; result.levelsWon < goal.levels; ++step) {
        if (time.Now() >= bound) {
            result.timedOut = true;
            break;
        }
        // Read every step: a step with a large fight can take long.
        if (wall() >= goal.maxWallSeconds) {
            result.wallTimedOut = true;
            break;
        }
        bot.Step();
        SampleFightView(session, result.fightView);
        const GameSession::EventCounts& now = session.Events();
        if (open && now.gameOver > seen.gameOver && !open->lost) {
            open->lost = true;
            open->earnedBefore += LevelEarnings(session);
            ++result.losses;
            // The player has had enough of this level.
            if (goal.maxAttempts > 0 && open->attempts >= goal.maxAttempts) {
                result.gaveUp = true;
                break;
            }
        }
        if (now.resetGame > seen.resetGame) {
            if (open) {
                // A retry: the same level again.
                ++open->attempts;
                open->lost = false;
            } else {
                open = OpenLevel{time.Now()};  // continue: the next level begins
            }
        }
        if (open && now.gameWin > seen.gameWin) {
            result.levels.push_back(Close(session, *open, true));
            ++result.levelsWon;
            open.reset();
        }
        seen = now;
        if (bar && step % 64 == 0) {
            const int attempt = open ? open->attempts : 1;
            bar->Update({result.levelsWon, goal.levels, ReadGameView(session).levelsPlayed + 1,
                         attempt, time.Now() - gameStart, wall()});
        }
    }
    if (open && result.Stopped()) result.levels.push_back(Close(session, *open, false));
    result.gameSeconds = time.Now() - gameStart;
    result.wallSeconds = wall();
    if (bar) bar->Finish();
    return result;
}

}  // namespace app
