#pragma once
// A bot that plays as a person would, through the same taps a script makes: it taps the field
// to grow the crowd, presses merge, the upgrades and fight at their centres, and retry or
// continue on the result windows. It reads the game only to decide (see autoplay_view.hpp).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/assembly/game_session.hpp"
#include "app/scene_file/scene_data.hpp"
#include "tools/autoplay/autoplay_view.hpp"

namespace app {

// Kinds of player the bot can stand in for, to see the game from more than one hand.
enum class PlayerProfile {
    Skilled,    // grows, saves for the upgrades, merges when full, sends the full crowd when the
                // enemy is near
    Impatient,  // fights with whatever stands in the crowd, buys the cheapest thing it can
    Idle,       // never taps and buys nothing; only answers the result windows
    Thrifty,    // taps and fights like the skilled player, but spends nothing
    Cautious,   // sends only a full crowd once the enemy is near, merges only when the crowd is
                // full, and otherwise buys the cheaper of the two next steps when it can
};

// Every profile, in the order reports show them.
const std::vector<PlayerProfile>& AllProfiles();
std::string_view ProfileName(PlayerProfile profile);
// None for a name that is no profile.
std::optional<PlayerProfile> ProfileNamed(std::string_view name);

struct AutoplayPolicy {
    PlayerProfile profile = PlayerProfile::Skilled;
    float moveInterval = 0.2f;  // game seconds between two moves, like a steady finger
    // Crowd-size steps priced up to this come before everything else; dearer ones after the
    // income track's.
    float cheapCrowdStep = 100;
    // The enemy counts as near within the auto-fight distance plus this many of its steps.
    float nearSteps = 1;
    // Cash is saved for an upgrade step instead of merging only while it costs at most this many
    // merges.
    float saveMerges = 15;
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
