#pragma once
// One autoplay run: the bot plays level after level until it has won the wanted number or a
// bound (game time, wall-clock time) is reached, keeping the record of every level.

#include <ostream>

#include "app/assembly/game_session.hpp"
#include "tools/autoplay/autoplay_bot.hpp"
#include "tools/autoplay/autoplay_result.hpp"

namespace app {

struct AutoplayGoal {
    int levels = 10;          // levels to win
    double maxMinutes = 120;  // bound on scaled game time
    // Bound on wall-clock time: game time alone does not bound it (a scene where nothing dies
    // fills the fight, and every frame grows dearer).
    double maxWallSeconds = 600;
    // A level still lost after this many attempts ends the run (the player gives up); 0: never.
    int maxAttempts = 0;
};

// Plays on a started session; the first level's record begins now, its losses count from the
// session's start. With `progress`, draws the progress bar there.
AutoplayResult RunAutoplay(GameSession& session, const AutoplayGoal& goal,
                           const AutoplayPolicy& policy = {}, std::ostream* progress = nullptr);

}  // namespace app
