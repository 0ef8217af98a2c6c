#pragma once
// What a lost pack was up against and what the crowd brought to it, kept so the lose window can
// say why the pack won and what to try next.

#include <string_view>
#include <vector>

namespace game {

// One thing to try on the retry, the likeliest to turn the loss around.
enum class LoseAdvice { None, WaitFullCrowd, TapFaster, BuyWarriors, MergeUp };

struct LossReport {
    std::vector<int> pack;   // the pack as it came: how many of each catalogue tier
    std::vector<int> crowd;  // the warriors sent against it this attempt, by tier
    // The biggest of the sends, which decided the fight; the flags below are about it.
    int largestSend = 0;
    bool sentShort = false;        // the fight control sent it while the crowd still had room
    bool caughtShort = false;      // the enemy came in on it while the crowd still had room
    bool warriorsInReach = false;  // at the loss, the cash covered the crowd's next step

    void Clear();
    static void Add(std::vector<int>& counts, int tier);
    // One send of `count` warriors, `full` when they were all the crowd could hold.
    void NoteSend(int count, bool full, bool byApproach);
};

// A crowd sent short of full is the player's own choice and the first thing to change; one the
// enemy caught short wanted faster growth. A full crowd that lost wants more warriors when they
// are in reach, else stronger ones.
LoseAdvice ChooseAdvice(const LossReport& report);

// The advice's name in snapshots ("merge_up"); empty for None.
std::string_view AdviceName(LoseAdvice advice);

}  // namespace game
