#pragma once
// Conversions between the game's metres and Box2D's units (engine internal).
//
// Box2D's tolerances are fixed in the library (contact margin 0.1, slop 0.005, largest move per
// step 2): tuned for bodies of 0.1 to 10 units. A warrior is 0.12 m across its radius, so in
// metres every body would keep contacts with most of its neighbours' neighbours. Box2D runs in a
// larger unit instead; the fastest body is then 2 / kUnitsPerMetre metres per step.

#include <box2d/b2_math.h>
#include <glm/vec2.hpp>

namespace engine::box2d {

inline constexpr float kUnitsPerMetre = 4.0f;

inline b2Vec2 ToUnits(glm::vec2 metres) {
    return {metres.x * kUnitsPerMetre, metres.y * kUnitsPerMetre};
}
inline glm::vec2 ToMetres(b2Vec2 units) {
    return {units.x / kUnitsPerMetre, units.y / kUnitsPerMetre};
}
inline float ToUnits(float metres) {
    return metres * kUnitsPerMetre;
}

}  // namespace engine::box2d
