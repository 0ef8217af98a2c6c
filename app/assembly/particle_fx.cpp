#include "app/assembly/particle_fx.hpp"

namespace app {

engine::ParticleEffect::Burst ToBurst(const ParticleFxData& fx) {
    engine::ParticleEffect::Burst burst;
    burst.count = fx.particles;
    burst.lifetime = fx.lifetime;
    // Some spread keeps a burst from looking like a ring.
    burst.minSpeed = fx.speed * 0.5f;
    burst.maxSpeed = fx.speed;
    burst.startSize = fx.size;
    burst.endScale = 0.3f;
    return burst;
}

}  // namespace app
