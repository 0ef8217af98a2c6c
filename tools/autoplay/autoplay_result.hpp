#pragma once
// What an autoplay run found, level by level, and its one-line JSON summary.

#include <string>
#include <vector>

#include "app/scene_file/scene_reader.hpp"
#include "tools/autoplay/fight_view.hpp"

namespace app {

struct LevelRecord {
    int levelIndex = 0;      // into the level table
    int levelNumber = 1;     // as the level label shows it
    int attempts = 1;        // tries begun, the winning one included
    double gameSeconds = 0;  // from the level's start to its win (or to the end of the run)
    double cash = 0;         // the balance at the win (or at the end of the run)
    std::vector<int> tiers;  // the player's warriors at that moment, count by tier
    int crowdLevel = 0;      // step numbers of the two upgrade tracks then, from 1
    int incomeLevel = 0;
    // Prices of the two tracks' next steps then; negative past the last step.
    float crowdCost = -1;
    float incomeCost = -1;
    double earnings = 0;  // cash the level's kills paid, every attempt's
    bool won = false;
};

struct AutoplayResult {
    std::vector<LevelRecord> levels;  // in order of play; the last may be unfinished
    int levelsWon = 0;
    int losses = 0;
    double gameSeconds = 0;  // scaled game time of the whole run
    double wallSeconds = 0;
    bool timedOut = false;      // the game-time bound stopped the run before its levels were won
    bool wallTimedOut = false;  // the wall-clock bound did
    bool gaveUp = false;        // a level was lost as many times as the run allowed
    FightView fightView;        // how the camera showed the run's fights
    std::string player = "skilled";  // the profile that played
    uint64_t seed = 0;

    bool Stopped() const { return timedOut || wallTimedOut || gaveUp; }
    // Simulated seconds per wall-clock second; 0 when no wall time could be measured.
    double SimSpeed() const { return wallSeconds > 0 ? gameSeconds / wallSeconds : 0; }
};

// {"levels_won", "losses", "levels": [{"level_index", "level_number", "attempts",
// "game_seconds", "cash", "won", "tiers", "crowd_level", "income_level", "crowd_cost",
// "income_cost", "earnings"}], "game_seconds", "wall_seconds", "sim_speed", "timed_out",
// "wall_timed_out", "gave_up", "fight_view", "player", "seed"}: one
// line, numbers as in snapshots.
Json SummaryJson(const AutoplayResult& result);
std::string WriteSummaryLine(const AutoplayResult& result);

}  // namespace app
