/*
 * Converts between mesh ids and their names through one table indexed by enum value.
 */
#include "platform/render/mesh_id.hpp"

#include <array>

namespace engine {
namespace {

// The order must match MeshId, or both lookups pair names with the wrong meshes.
constexpr std::array<std::string_view, kMeshIdCount> kNames = {
    "box",   "sphere",      "cylinder", "cone",        "plane",
    "crown", "sword_blade", "axe_head", "hammer_head", "pyramid",
};

}  // namespace

std::string_view MeshName(MeshId id) {
    const auto index = static_cast<std::size_t>(id);
    // Count and anything beyond it yield "?", which MeshIdFromName does not accept back.
    return index < kNames.size() ? kNames[index] : std::string_view("?");
}

std::optional<MeshId> MeshIdFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<MeshId>(i);
    }
    return std::nullopt;
}

}  // namespace engine
