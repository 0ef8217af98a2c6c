/*
 * Gives each side one category bit for bodies and one for weapons, then clears mask bits for pairs
 * that must not meet.
 */
#include "game/units/team_filters.hpp"

#include <cstdint>

namespace game {
namespace {

// Category 1 is everything that is not a warrior's.
constexpr uint16_t kBodies = 0b0110;

uint16_t BodyBit(TeamId team) {
    return team == TeamId::Player ? 0b0010 : team == TeamId::Enemy ? 0b0100 : 0;
}

uint16_t WeaponBit(TeamId team) {
    return team == TeamId::Player ? 0b1000 : team == TeamId::Enemy ? 0b1'0000 : 0;
}

}  // namespace

engine::CollisionFilter BodyFilter(TeamId team, bool gliding) {
    engine::CollisionFilter filter;
    // A team that is neither side yields 0 and keeps the default category.
    if (const uint16_t bit = BodyBit(team)) filter.category = bit;
    if (gliding) filter.mask &= static_cast<uint16_t>(~kBodies);
    return filter;
}

engine::CollisionFilter WeaponFilter(TeamId team, float damage) {
    engine::CollisionFilter filter;
    if (const uint16_t bit = WeaponBit(team)) {
        filter.category = bit;
        // A Player weapon drops 0b0010 from its mask and leaves the Enemy body bit 0b0100 as it
        // was.
        filter.mask &= static_cast<uint16_t>(~BodyBit(team));
    }
    if (damage == 0) filter.mask = 0;
    return filter;
}

}  // namespace game
