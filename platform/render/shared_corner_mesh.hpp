#pragma once
// A flat-shaded mesh with its faces' corners shared, for drawing with flat interpolation: the
// last corner of each triangle (GL's provoking vertex) carries the normal of its face, the other
// two may carry any. A box needs 8 corners instead of 24, a pyramid 5 instead of 16, and a
// software rasteriser shades every vertex of every instance.

#include <optional>

#include "platform/render/mesh_data.hpp"

namespace engine {

// The same triangles, wound the same way (each turned so its provoking corner comes last), over
// as few vertices as the faces allow: a corner position holds two vertices only where two faces
// cannot each have a corner of their own. Nullopt for a smooth mesh (a triangle whose corners'
// normals differ), which flat interpolation would draw faceted, and where the shared corners
// would need more than 65,535 vertices (past a 16-bit index): the flat mesh draws as it is.
std::optional<MeshData> SharedCornerMesh(const MeshData& flat);

}  // namespace engine
