/*
 * Flattens a finished run into one JSON object and writes it as a snapshot line. The ratios are
 * computed from the result's totals at this point, and everything else is passed on as recorded.
 */
#include "tools/autoplay/autoplay_result.hpp"

#include "app/run/snapshot.hpp"

namespace app {

Json SummaryJson(const AutoplayResult& result) {
    Json levels = Json::array();
    // A stopped run may add its unfinished level last, with "won" false, so there can be one entry
    // more than "levels_won": three wins and an open fourth level give four entries.
    for (const LevelRecord& level : result.levels) {
        Json entry = {{"level_index", level.levelIndex},
                      {"level_number", level.levelNumber},
                      {"attempts", level.attempts},
                      {"game_seconds", level.gameSeconds},
                      {"cash", level.cash},
                      {"won", level.won},
                      {"tiers", level.tiers},
                      {"crowd_level", level.crowdLevel},
                      {"income_level", level.incomeLevel},
                      {"crowd_cost", level.crowdCost},
                      {"income_cost", level.incomeCost},
                      {"earnings", level.earnings}};
        levels.push_back(std::move(entry));
    }
    // "sim_speed" is 0 when no wall time was measured, so a zero duration does not divide.
    Json summary = {{"levels_won", result.levelsWon},
                    {"losses", result.losses},
                    {"levels", levels},
                    {"game_seconds", result.gameSeconds},
                    {"wall_seconds", result.wallSeconds},
                    {"sim_speed", result.SimSpeed()},
                    {"timed_out", result.timedOut},
                    {"wall_timed_out", result.wallTimedOut},
                    {"gave_up", result.gaveUp},
                    {"fight_view", FightViewJson(result.fightView)},
                    {"player", result.player},
                    {"seed", result.seed}};
    return summary;
}

std::string WriteSummaryLine(const AutoplayResult& result) {
    return WriteSnapshotLine(SummaryJson(result));
}

}  // namespace app
