/*
 * Walks the table depth first, through levels, packs and tiers, and returns at the first broken
 * rule, so one call reports one problem. The path strings grow with the loops, which lets each
 * message name the exact entry.
 */
#include "game/flow/level_table_check.hpp"

namespace game {

std::optional<std::string> CheckLevelTable(const std::vector<Levels>& levels) {
    if (levels.size() < 5) {
        return "_levels holds " + std::to_string(levels.size()) + " levels, at least 5 are needed";
    }
    for (size_t l = 0; l < levels.size(); ++l) {
        const std::string levelPath = "_levels[" + std::to_string(l) + "]";
        const auto& packs = levels[l].Pack();
        if (packs.empty()) return levelPath + "._packs is empty";
        for (size_t p = 0; p < packs.size(); ++p) {
            const std::string packPath = levelPath + "._packs[" + std::to_string(p) + "]";
            // Tested before the pool, so a pack with count 0 and no tiers is reported for its
            // _count alone.
            if (packs[p].Count() < 1) {
                return packPath + "._count is " + std::to_string(packs[p].Count()) +
                       ", it must be 1 or more";
            }
            const auto& pool = packs[p].Units();
            if (pool.empty()) return packPath + "._units is empty";
            for (size_t u = 0; u < pool.size(); ++u) {
                if (pool[u] < 0) {
                    return packPath + "._units[" + std::to_string(u) + "] is " +
                           std::to_string(pool[u]) + ", a tier must be 0 or more";
                }
            }
        }
    }
    return std::nullopt;
}

}  // namespace game
