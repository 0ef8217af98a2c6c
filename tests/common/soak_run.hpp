#pragma once
// A soak: level after level of one session while the counts a leak would make grow are watched.
// Most attempts are played by the autoplay bot, which plays as a steady player would; every
// tenth by the impatient scripted player (soak_player.hpp), which feeds small waves into a
// standing enemy, loses now and then and plays far slower. Shared by the soak test and the long
// soak benchmark.

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "app/assembly/game_session.hpp"

namespace test {

struct SoakCount {
    const char* name;  // as the code knows it
    const char* key;   // a short name for reports
};
inline constexpr SoakCount kSoakCounts[] = {{"Object::LiveCount", "live_objects"},
                                            {"Scene::ObjectCount", "scene_objects"},
                                            {"Tweens::ActiveCount", "tweens"},
                                            {"GameUI::Sequences", "sequences"},
                                            {"Routines().Count", "routines"}};
using SoakCounts = std::array<size_t, std::size(kSoakCounts)>;

SoakCounts CountsOf(app::GameSession& session);

struct SoakOptions {
    int levels = 5;           // attempts to play to their end, won or lost
    int impatientEvery = 10;  // the scripted player takes every this many-th attempt
    // Game seconds one attempt may take. The player's slowest levels take it about 1,500 s.
    double levelBudget = 3600;
    // Game seconds a fight may go on with no enemy losing a hit point. The player sends a wave
    // at least every few seconds, and a wave walks the field in under 5 s.
    double stuckFight = 120;
};

struct SoakResult {
    int ended = 0;  // attempts played to their end
    long long wins = 0;
    int impatientAttempts = 0;  // of those ended, played by the scripted player
    double gameSeconds = 0;
    double wallSeconds = 0;
    double longestLevel = 0;  // game seconds of the longest attempt
    int longestLevelNumber = 0;
    SoakCounts atStart{};
    SoakCounts largestAtLevelStart{};  // once the reset's objects have gone
    SoakCounts largestInPlay{};
    // Empty when every attempt ended in time and no count outgrew the first level; otherwise
    // what went wrong, naming the attempt, with the game's snapshot when it was stuck.
    std::string failure;
};

// The levels CROWDFORGE_SOAK_LEVELS asks for: `unset` when it is unset or empty, nullopt when
// it is not a whole number from 1 to 100000.
std::optional<int> SoakLevelsFromEnvironment(int unset);

// Plays on a session that has started and run one frame.
SoakResult RunSoak(app::GameSession& session, const SoakOptions& options);

// The result as lines of text, each starting with "soak: ".
std::string DescribeSoak(const SoakResult& result, int levels);

}  // namespace test
