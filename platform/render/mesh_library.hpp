#pragma once

#include <array>

#include "platform/render/mesh_data.hpp"
#include "platform/render/mesh_id.hpp"

namespace engine {

// All meshes of MeshId, built once in code (no asset files).
class MeshLibrary {
public:
    MeshLibrary();

    const MeshData& Mesh(MeshId id) const { return meshes_[static_cast<std::size_t>(id)]; }

    static MeshData Build(MeshId id);

private:
    std::array<MeshData, kMeshIdCount> meshes_;
};

}  // namespace engine
