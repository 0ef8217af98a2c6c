/*
 * Tallies warriors by tier and keeps two flags about the largest send, from which one piece of
 * advice is chosen and named; without Clear between attempts, an old largestSend would mask
 * smaller new sends.
 */
#include "game/flow/loss_report.hpp"

namespace game {

void LossReport::Clear() {
    pack.clear();
    crowd.clear();
    largestSend = 0;
    sentShort = false;
    caughtShort = false;
    warriorsInReach = false;
}

void LossReport::Add(std::vector<int>& counts, int tier) {
    if (tier < 0) return;
    // Tier 3 on an empty tally gives four entries, the first three zero.
    if (counts.size() <= static_cast<size_t>(tier)) counts.resize(static_cast<size_t>(tier) + 1, 0);
    ++counts[static_cast<size_t>(tier)];
}

void LossReport::NoteSend(int count, bool full, bool byApproach) {
    // A warrior or two sent after the main body are not what the fight turned on.
    if (count <= largestSend) return;
    largestSend = count;
    // Both flags are rewritten together, so at most one holds: a short send of 5 followed by a
    // full 8 leaves neither set.
    sentShort = !full && !byApproach;
    caughtShort = !full && byApproach;
}

LoseAdvice ChooseAdvice(const LossReport& report) {
    if (report.sentShort) return LoseAdvice::WaitFullCrowd;
    if (report.caughtShort) return LoseAdvice::TapFaster;
    if (report.warriorsInReach) return LoseAdvice::BuyWarriors;
    // A report with no flag set, even a freshly cleared one, ends here, so None is never returned.
    return LoseAdvice::MergeUp;
}

std::string_view AdviceName(LoseAdvice advice) {
    switch (advice) {
        case LoseAdvice::WaitFullCrowd:
            return "wait_full_crowd";
        case LoseAdvice::TapFaster:
            return "tap_faster";
        case LoseAdvice::BuyWarriors:
            return "buy_warriors";
        case LoseAdvice::MergeUp:
            return "merge_up";
        default:
            return "";
    }
}

}  // namespace game
