#pragma once
// The look of the world from the scene's Look data: the ground, and what a track piece shows.
//
// A track piece carries its slab, the rails along both edges, the cross stripes and the trees
// beside it as children, so every clone the march makes shows them too; the stripes and trees
// scroll with the march while the ground, plain, stays put.

#include "app/scene_file/scene_data.hpp"
#include "platform/core/scene.hpp"

namespace app {

// Height of the slab's top above the ground: the track is a raised road.
inline constexpr float kTrackRise = 0.12f;

// A top-level object "Ground": a wide plane just below the track's top.
engine::SceneObject& BuildGround(engine::Scene& scene, const LookData& look);

// Adds the slab, rails, stripes and trees under `piece` (its origin where warriors stand).
void BuildTrackLook(engine::Scene& scene, engine::SceneObject& piece, const TrackData& track);

}  // namespace app
