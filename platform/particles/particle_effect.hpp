#pragma once
// Module particles (platform/particles/): particle bursts, simulated on the CPU and drawn through
// the render list. May include: render/ and the modules below it.
//
// A burst of particles: Play emits the whole burst at once from the object's world position;
// the particles then fly in world space (moving the object later does not drag them), fall,
// fade and die. The effect is playing while any particle lives.
//
// Simulated on the CPU in the per-frame pass with scaled time, the same with or without a
// window. The directions come from the scene's source of visual effects.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/component.hpp"
#include "platform/render/render_list.hpp"

namespace engine {

class ParticleEffect final : public ComponentOf<ParticleEffect> {
public:
    static constexpr float kGravity = 9.81f;  // units per second squared, downward

    enum class Shape : uint8_t {
        Sphere,  // every direction alike
        ConeUp,  // within coneAngle of straight up
    };

    struct Burst {
        int count = 16;
        float lifetime = 0.6f;  // seconds
        float minSpeed = 1.5f;  // units per second
        float maxSpeed = 3.0f;
        float startSize = 0.12f;  // world units, full width
        float endScale = 1.0f;    // size at death, as a fraction of startSize
        float gravity = 1.0f;     // fraction of kGravity pulling the particles down
        Shape shape = Shape::Sphere;
        float coneAngle = 30.0f;  // degrees from straight up, ConeUp only
        float radius = 0.0f;      // particles start this far out along their direction
        ParticleShape look = ParticleShape::Disc;
    };

    struct Particle {
        glm::vec3 position{0};  // world
        glm::vec3 velocity{0};  // world units per second
        float size = 0;         // world units, full width
        float age = 0;          // seconds
        glm::vec4 color{1};     // start colour, alpha fading to zero at death
    };

    ParticleEffect() = default;
    explicit ParticleEffect(const Burst& burst);

    // Empty when the burst is sound; otherwise what is wrong with it.
    static std::string Validate(const Burst& burst);
    // False, keeping the current burst, when Validate(burst) is not empty.
    bool SetBurst(const Burst& burst);
    const Burst& GetBurst() const { return burst_; }

    // Taken by the next Play; a living burst keeps its colour.
    void SetStartColor(glm::vec4 color) { startColor_ = color; }
    glm::vec4 StartColor() const { return startColor_; }

    // Play each time the object is shown (pooled effects).
    void SetPlayOnShown(bool play) { playOnShown_ = play; }

    // One-shot effects (a death effect, cloned for each warrior): once a burst has played out,
    // the effect destroys its object, so every death does not leave an object behind.
    void SetRemoveWhenDone(bool remove) { removeWhenDone_ = remove; }

    // Drops the living particles and emits a new burst. Nothing happens while the object is
    // hidden.
    void Play();
    // Every particle goes at once.
    void Stop() { particles_.clear(); }
    bool IsPlaying() const { return !particles_.empty(); }

    // Advances every particle dt seconds; the ones past their lifetime go.
    void Simulate(float dt);
    // For the renderer. Order is not kept when particles die.
    const std::vector<Particle>& Particles() const { return particles_; }
    // Adds the living particles to a frame's list (RenderList::particles).
    void AppendTo(std::vector<engine::Particle>& out) const;

    bool InPicture() const override { return true; }
    void OnShown() override;
    void OnHidden() override { Stop(); }
    void OnFrame() override;

private:
    Burst burst_;
    glm::vec4 startColor_{1, 1, 1, 1};
    glm::vec4 playedColor_{1, 1, 1, 1};  // the start colour when the living burst was emitted
    std::vector<Particle> particles_;
    bool playOnShown_ = false;
    bool removeWhenDone_ = false;
    bool played_ = false;  // a burst was emitted and has not been seen out yet
};

}  // namespace engine
