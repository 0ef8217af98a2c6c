#pragma once
// A bot that plays as a person would, through the same taps a script makes: it taps the field
// to grow the crowd, presses merge, the upgrades and fight at their centres, and retry or
// continue on the result windows. It reads the game only to decide (see autoplay_view.hpp).

#include "app/assembly/game_session.hpp"
#include "app/scene_file/scene_data.hpp"
#include "tools/autoplay/autoplay_view.hpp"

namespace app {

struct AutoplayPolicy {
    float moveInterval = 0.2f;  // game seconds between two moves, like a steady finger
    // Crowd-size steps priced up to this come before everything else; dearer ones after the
    // income track's.
    float cheapCrowdStep = 100;
    // The enemy counts as near within the auto-fight distance plus this many of its steps.
    float nearSteps = 1;
};

enum class BotMove { None, TapField, Fight, Merge, BuyCrowd, BuyIncome, Retry, Continue };

// The move for what the bot sees; `pace` gives the enemy's step and distances.
BotMove ChooseMove(const GameView& view, const AutoplayPolicy& policy,
                   const PileMovementData& pace);

class AutoplayBot {
public:
    explicit AutoplayBot(GameSession& session, AutoplayPolicy policy = {});

    // Runs the game on by one move (a tap: two frames) when one is due, otherwise by one frame.
    // Returns the move made.
    BotMove Step();

private:
    void Perform(BotMove move);

    GameSession& session_;
    AutoplayPolicy policy_;
    double nextMove_ = 0;
};

}  // namespace app
