#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// Meshes built in code by MeshLibrary. Primitives fit the box [-0.5, 0.5]^3 centred on the origin;
// weapon parts start at the grip (origin) and reach along +y (blade) or +x (axe head).
enum class MeshId : std::uint8_t {
    Box,
    Sphere,
    Cylinder,
    Cone,
    Plane,  // 1 x 1 on y = 0, facing +y
    Crown,
    SwordBlade,
    AxeHead,
    HammerHead,
    Pyramid,  // square base on y = -0.5, apex at the top: 6 triangles, for limbs and caps
    Count
};

inline constexpr std::size_t kMeshIdCount = static_cast<std::size_t>(MeshId::Count);

// Lower-case names used by scene files ("box", "sword_blade", ...).
std::string_view MeshName(MeshId id);
std::optional<MeshId> MeshIdFromName(std::string_view name);

}  // namespace engine
