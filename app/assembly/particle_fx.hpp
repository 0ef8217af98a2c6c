#pragma once
// The scene's particle-effect record as the engine's burst.

#include "app/scene_file/scene_data.hpp"
#include "platform/particles/particle_effect.hpp"

namespace app {

engine::ParticleEffect::Burst ToBurst(const ParticleFxData& fx);

}  // namespace app
