#pragma once
// The balance report of an autoplay run: one self-contained HTML page (inline style and SVG,
// nothing fetched) with a table per level and plots of game time and attempts per level.

#include <cstdint>
#include <string>

#include "tools/autoplay/autoplay_result.hpp"

namespace app {

struct ReportContext {
    std::string scene;  // the scene file, or "(default)"
    double frameStep = 1.0 / 60.0;
    int levelsGoal = 0;
    double maxMinutes = 0;
    double maxWallSeconds = 0;
};

std::string WriteBalanceReport(const AutoplayResult& result, const ReportContext& context);

// "tier 0 × 3, tier 2 × 1", or "none".
std::string DescribeTiers(const std::vector<int>& counts);

}  // namespace app
