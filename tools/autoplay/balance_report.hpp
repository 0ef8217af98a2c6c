#pragma once
// The balance report of autoplay runs: one self-contained HTML page (inline style and SVG,
// nothing fetched). Each run (one player profile) gets plots of game time and attempts per level
// and a table with a row per level, side by side with the other runs.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/autoplay/autoplay_result.hpp"

namespace app {

struct ReportContext {
    std::string scene;  // the scene file, or "(default)"
    double frameStep = 1.0 / 60.0;
    int levelsGoal = 0;
    double maxMinutes = 0;
    double maxWallSeconds = 0;
};

std::string WriteBalanceReport(const std::vector<AutoplayResult>& results,
                               const ReportContext& context);

// "tier 0 × 3, tier 2 × 1", or "none".
std::string DescribeTiers(const std::vector<int>& counts);

}  // namespace app
