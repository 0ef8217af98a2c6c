/*
 * Emits a burst of particles at the object's world position, then moves, resizes and fades them
 * until their shared lifetime ends. Play fills the particle list from the current burst, OnFrame
 * advances it by the scene's delta time, and AppendTo copies the living ones out for drawing. The
 * played_ flag ties emission to the end: Play sets it, and the next OnFrame that finds the list
 * empty clears it and may destroy the object.
 */
#include "platform/particles/particle_effect.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include "platform/core/random.hpp"
#include "platform/core/scene.hpp"

namespace engine {
namespace {

glm::vec3 Direction(ParticleEffect::Shape shape, float coneAngle, Random& random) {
    // Uniform over the sphere, or over the cap of the cone: cos of the angle from up is uniform.
    const float minCos = shape == ParticleEffect::Shape::Sphere
                             ? -1.0f
                             : std::cos(coneAngle * std::numbers::pi_v<float> / 180.0f);
    const float y = random.Range(minCos, 1.0f);
    const float around = random.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    // Rounding can push y * y past 1, and the square root would then be NaN. A 30 degree cone
    // gives y from about 0.866 to 1, so r is at most 0.5.
    const float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
    return {r * std::cos(around), y, r * std::sin(around)};
}

}  // namespace

ParticleEffect::ParticleEffect(const Burst& burst) {
    // Called outside the assert, since NDEBUG builds drop the assert's argument.
    [[maybe_unused]] const bool sound = SetBurst(burst);
    assert(sound);
}

std::string ParticleEffect::Validate(const Burst& b) {
    auto bad = [](float v) { return !std::isfinite(v) || v < 0; };
    if (b.count < 0) return "count must be zero or more";
    if (!std::isfinite(b.lifetime) || b.lifetime <= 0) return "lifetime must be above zero seconds";
    if (bad(b.minSpeed) || bad(b.maxSpeed) || b.maxSpeed < b.minSpeed)
        return "speeds must be zero or more, min no more than max";
    if (bad(b.startSize) || bad(b.endScale)) return "sizes must be zero or more";
    if (!std::isfinite(b.gravity)) return "gravity must be a number";
    if (bad(b.coneAngle) || b.coneAngle > 180) return "cone angle must be 0 to 180 degrees";
    if (bad(b.radius)) return "radius must be zero or more";
    return {};
}

bool ParticleEffect::SetBurst(const Burst& burst) {
    // Simulate divides by the lifetime, so a zero one must never get in.
    if (!Validate(burst).empty()) return false;
    burst_ = burst;
    return true;
}

void ParticleEffect::Play() {
    particles_.clear();
    if (!IsActive()) return;
    played_ = true;
    playedColor_ = startColor_;
    Random& random = GetScene().EffectsRandom();
    const glm::vec3 origin = GetTransform().Position();
    particles_.reserve(static_cast<size_t>(burst_.count));
    for (int i = 0; i < burst_.count; ++i) {
        const glm::vec3 dir = Direction(burst_.shape, burst_.coneAngle, random);
        const float speed = random.Range(burst_.minSpeed, burst_.maxSpeed);
        particles_.push_back(
            {origin + dir * burst_.radius, dir * speed, burst_.startSize, 0, startColor_});
    }
}

void ParticleEffect::Simulate(float dt) {
    if (dt <= 0 || particles_.empty()) return;
    const glm::vec3 fall{0, -kGravity * burst_.gravity, 0};
    const float life = burst_.lifetime;
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= life) {
            // The last particle fills the gap, and i stays put so that it is aged this step too.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        // Exact for a constant pull, so the path does not depend on the frame rate.
        p.position += p.velocity * dt + 0.5f * fall * dt * dt;
        // Comes after the move, which needs the velocity from the start of the step.
        p.velocity += fall * dt;
        const float t = p.age / life;
        p.size = burst_.startSize * (1.0f + (burst_.endScale - 1.0f) * t);
        // Taken from the emitted alpha, as scaling the current one would compound: 0.8 is 0.4 at
        // half life.
        p.color.a = playedColor_.a * (1.0f - t);
        ++i;
    }
}

void ParticleEffect::AppendTo(std::vector<engine::Particle>& out) const {
    for (const Particle& p : particles_) out.push_back({p.position, p.size, p.color, burst_.look});
}

void ParticleEffect::OnShown() {
    if (playOnShown_) Play();
}

void ParticleEffect::OnFrame() {
    Simulate(GetScene().GetTime().DeltaTime());
    // A burst of zero particles, or one cut short by Stop, also counts as finished here.
    if (played_ && particles_.empty()) {
        played_ = false;
        if (removeWhenDone_) GetScene().Destroy(Owner());
    }
}

}  // namespace engine
