#pragma once
// What the autoplay bot sees of the game: the screens and controls as a player sees them, and
// the numbers the counters show. Read the way snapshots read the game; reading never changes it.

#include <array>
#include <vector>

#include "app/assembly/game_session.hpp"

namespace app {

struct ControlView {
    bool shown = false;
    bool interactable = false;
};

struct GameView {
    bool hasManager = false;
    bool winShown = false;
    bool loseShown = false;
    std::array<ControlView, kControlCount> controls{};
    int levelIndex = 0;    // into the level table
    int levelsPlayed = 0;  // levels advanced since the start
    bool fight = false;
    bool marching = false;
    bool stopped = false;  // the level is won
    int pileCount = 0;     // warriors waiting in the player's pile
    int fighters = 0;      // player warriors in the combat list
    int enemies = 0;
    float maxWarriors = 0;  // the crowd's room; 0 while the track is not registered
    double cash = 0;
    // Price of the next step of each track; negative at the last step or unregistered.
    float crowdCost = -1;
    float incomeCost = -1;
    // Step numbers of the two tracks, counted from 1; 0 while unregistered.
    int crowdLevel = 0;
    int incomeLevel = 0;
    float mergeCost = 0;
    // Between the two crowds' units roots; negative while either is missing.
    float enemyDistance = -1;

    const ControlView& Control(ControlId id) const { return controls[static_cast<int>(id)]; }
    bool PileFull() const { return pileCount >= maxWarriors; }
};

GameView ReadGameView(GameSession& session);

// The tiers of the player's warriors, pile and combat list together: count by tier.
std::vector<int> PlayerTierCounts(GameSession& session);

}  // namespace app
