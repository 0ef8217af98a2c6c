#include "app/assembly/world_look.hpp"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/mesh_renderer.hpp"

namespace app {
namespace {

constexpr float kGroundSize = 240.0f;
constexpr float kSlabDepth = 0.4f;           // reaches below the ground, so no gap shows under it
constexpr glm::vec2 kRailSize{0.1f, 0.09f};  // width and height above the slab
constexpr float kStripeWidth = 0.14f;        // along the track
constexpr float kStripeMargin = 0.25f;       // clear of the rails
constexpr float kStripeLift = 0.004f;        // above the slab, so the depth test keeps them
constexpr float kTreeGap = 0.7f;             // from the slab's edge to the nearest trees

engine::MeshRenderer& Mesh(engine::SceneObject& object, engine::MeshId mesh, glm::vec4 color,
                           glm::vec3 centre, glm::vec3 size) {
    auto& renderer = object.AddComponent<engine::MeshRenderer>(mesh, color);
    renderer.SetLocalOffset(glm::scale(glm::translate(glm::mat4(1.0f), centre), size));
    return renderer;
}

// A fixed scatter in [0, 1) from an index: trees stand the same on every clone and every run.
float Scatter(int i, int salt) {
    const float s = std::sin(static_cast<float>(i) * 12.9898f + static_cast<float>(salt) * 78.233f);
    return s * 43758.547f - std::floor(s * 43758.547f);
}

}  // namespace

engine::SceneObject& BuildGround(engine::Scene& scene, const LookData& look) {
    engine::SceneObject& ground = scene.CreateObject("Ground");
    ground.GetTransform().SetPosition({0, -kTrackRise, 0});
    Mesh(ground, engine::MeshId::Plane, look.ground, {0, 0, 0}, {kGroundSize, 1, kGroundSize});
    return ground;
}

void BuildTrackLook(engine::Scene& scene, engine::SceneObject& piece, const TrackData& track) {
    const float width = track.size.x, length = track.size.y;
    const glm::vec3 centre = track.offset;

    engine::SceneObject& slab = scene.CreateObject("Slab", &piece);
    slab.GetTransform().SetLocalPosition(centre);
    Mesh(slab, engine::MeshId::Box, track.color, {0, -kSlabDepth / 2, 0},
         {width, kSlabDepth, length});
    for (float side : {-1.0f, 1.0f}) {
        Mesh(slab, engine::MeshId::Box, track.edgeColor,
             {side * (width - kRailSize.x) / 2, kRailSize.y / 2, 0},
             {kRailSize.x, kRailSize.y, length});
    }
    // Stripes every stripeSpacing from the piece's origin, so clones a march apart line up.
    const float start = centre.z - length / 2, end = centre.z + length / 2;
    for (float z = std::ceil(start / track.stripeSpacing) * track.stripeSpacing; z < end;
         z += track.stripeSpacing) {
        if (z - kStripeWidth / 2 < start || z + kStripeWidth / 2 > end) continue;
        Mesh(slab, engine::MeshId::Plane, track.stripeColor, {0, kStripeLift, z - centre.z},
             {width - 2 * kStripeMargin, 1, kStripeWidth});
    }

    if (track.treeSpacing <= 0) return;
    engine::SceneObject& trees = scene.CreateObject("Trees", &piece);
    trees.GetTransform().SetLocalPosition({centre.x, -kTrackRise, centre.z});
    int i = 0;
    for (float z = -length / 2 + track.treeSpacing / 2; z < length / 2; z += track.treeSpacing) {
        for (float side : {-1.0f, 1.0f}) {
            ++i;
            const float height = 0.7f + 0.5f * Scatter(i, 1);
            const float x = side * (width / 2 + kTreeGap + 2.2f * Scatter(i, 2));
            const float along = z + 0.6f * track.treeSpacing * (Scatter(i, 3) - 0.5f);
            Mesh(trees, engine::MeshId::Pyramid, track.trunkColor, {x, 0.12f, along},
                 {0.14f, 0.3f, 0.14f});
            Mesh(trees, engine::MeshId::Cone, track.treeColor, {x, 0.18f + height / 2, along},
                 {0.55f * height, height, 0.55f * height});
        }
    }
}

}  // namespace app
