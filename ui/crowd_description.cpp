#include "ui/crowd_description.hpp"

#include <algorithm>
#include <utility>

namespace ui {
namespace {

constexpr size_t kNamedGroups = 2;  // more would not fit the window's width on a phone

std::string Group(int count, const std::string& name) {
    return std::to_string(count) + " " + name + (count == 1 ? "" : "s");
}

}  // namespace

std::string DescribeCrowd(const std::vector<int>& counts, const std::vector<std::string>& names) {
    std::vector<std::pair<int, int>> groups;  // count, tier
    for (size_t t = 0; t < counts.size(); ++t)
        if (counts[t] > 0) groups.emplace_back(counts[t], static_cast<int>(t));
    // Bigger groups first; among equals the higher tier, the one that hurts more.
    std::sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second > b.second;
    });
    std::string text;
    int rest = 0;
    for (size_t i = 0; i < groups.size(); ++i) {
        const auto [count, tier] = groups[i];
        if (i >= kNamedGroups) {
            rest += count;
            continue;
        }
        const size_t at = static_cast<size_t>(tier);
        const std::string& name = at < names.size() && !names[at].empty() ? names[at] : "";
        if (!text.empty()) text += " + ";
        text += Group(count, name.empty() ? std::string("warrior") : name);
    }
    if (rest > 0) text += " + " + std::to_string(rest) + " more";
    return text;
}

}  // namespace ui
