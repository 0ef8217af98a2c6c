#include "platform/render/shared_corner_mesh.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <numeric>
#include <tuple>
#include <vector>

namespace engine {
namespace {

// The most vertices a mesh of 16-bit indices may have: the browser's WebGL 2 always restarts
// strips at index 65535, so no vertex may be given it.
constexpr std::size_t kMostVertices = std::numeric_limits<std::uint16_t>::max();

using Triangle = std::array<std::uint16_t, 3>;

// Triangles that share a vertex of the flat mesh belong to one face (MeshBuilder fans a face
// from shared corners), so they can share one provoking corner: one that all of them touch.
struct Face {
    glm::vec3 normal;
    std::vector<std::size_t> triangles;
    std::vector<std::size_t> candidates;  // corner positions every triangle of the face touches
};

std::size_t Root(std::vector<std::size_t>& parent, std::size_t i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
}

// Gives faces distinct corner positions where it can (augmenting paths); -1 where it cannot.
std::vector<int> MatchFaces(const std::vector<Face>& faces, std::size_t positions) {
    std::vector<int> faceOf(positions, -1), cornerOf(faces.size(), -1);
    for (std::size_t f = 0; f < faces.size(); ++f) {
        std::vector<bool> seen(positions, false);
        const std::function<bool(std::size_t)> place = [&](std::size_t face) {
            for (std::size_t p : faces[face].candidates) {
                if (seen[p]) continue;
                seen[p] = true;
                if (faceOf[p] < 0 || place(static_cast<std::size_t>(faceOf[p]))) {
                    faceOf[p] = static_cast<int>(face);
                    cornerOf[face] = static_cast<int>(p);
                    return true;
                }
            }
            return false;
        };
        place(f);
    }
    return cornerOf;
}

}  // namespace

std::optional<MeshData> SharedCornerMesh(const MeshData& flat) {
    const std::size_t triangleCount = flat.indices.size() / 3;
    std::vector<Triangle> triangles(triangleCount);
    for (std::size_t t = 0; t < triangleCount; ++t) {
        triangles[t] = {flat.indices[3 * t], flat.indices[3 * t + 1], flat.indices[3 * t + 2]};
        const glm::vec3 n = flat.vertices[triangles[t][0]].normal;
        if (flat.vertices[triangles[t][1]].normal != n ||
            flat.vertices[triangles[t][2]].normal != n)
            return std::nullopt;
    }

    // Corner positions, equal when their coordinates compare equal: -0 and +0 are one corner.
    std::map<std::tuple<float, float, float>, std::size_t> known;
    std::vector<std::size_t> positionOf(flat.vertices.size());
    std::vector<glm::vec3> positions;
    for (std::size_t v = 0; v < flat.vertices.size(); ++v) {
        const glm::vec3 p = flat.vertices[v].position;
        const auto [it, added] = known.try_emplace({p.x, p.y, p.z}, positions.size());
        if (added) positions.push_back(p);
        positionOf[v] = it->second;
    }

    std::vector<std::size_t> parent(flat.vertices.size());
    std::iota(parent.begin(), parent.end(), std::size_t{0});
    for (const Triangle& t : triangles) {
        parent[Root(parent, t[1])] = Root(parent, t[0]);
        parent[Root(parent, t[2])] = Root(parent, t[0]);
    }
    std::vector<Face> faces;
    std::map<std::size_t, std::size_t> faceOfRoot;
    for (std::size_t t = 0; t < triangleCount; ++t) {
        const auto [it, added] =
            faceOfRoot.try_emplace(Root(parent, triangles[t][0]), faces.size());
        std::vector<std::size_t> corners;
        for (std::uint16_t v : triangles[t]) corners.push_back(positionOf[v]);
        std::sort(corners.begin(), corners.end());
        if (added) {
            faces.push_back({flat.vertices[triangles[t][0]].normal, {}, corners});
        } else {
            std::vector<std::size_t>& kept = faces[it->second].candidates;
            std::vector<std::size_t> common;
            std::set_intersection(kept.begin(), kept.end(), corners.begin(), corners.end(),
                                  std::back_inserter(common));
            kept = common;
        }
        faces[it->second].triangles.push_back(t);
    }
    // A face with no corner common to all its triangles splits into single triangles.
    std::vector<Face> split;
    for (Face& face : faces) {
        if (!face.candidates.empty()) {
            split.push_back(std::move(face));
            continue;
        }
        for (std::size_t t : face.triangles) {
            Face single{face.normal, {t}, {}};
            for (std::uint16_t v : triangles[t]) single.candidates.push_back(positionOf[v]);
            split.push_back(std::move(single));
        }
    }
    faces = std::move(split);

    const std::vector<int> cornerOf = MatchFaces(faces, positions.size());
    MeshData shared;
    // One vertex a position first, its normal the matched face's (or any, when none is matched).
    std::vector<glm::vec3> normalAt(positions.size(), glm::vec3(0.0f, 1.0f, 0.0f));
    for (std::size_t f = 0; f < faces.size(); ++f)
        if (cornerOf[f] >= 0) normalAt[static_cast<std::size_t>(cornerOf[f])] = faces[f].normal;
    for (std::size_t p = 0; p < positions.size(); ++p)
        shared.vertices.push_back({positions[p], normalAt[p]});

    shared.indices.resize(flat.indices.size());
    for (std::size_t f = 0; f < faces.size(); ++f) {
        std::size_t provokingPosition = 0;
        std::uint16_t provoking = 0;
        if (cornerOf[f] >= 0) {
            provokingPosition = static_cast<std::size_t>(cornerOf[f]);
            provoking = static_cast<std::uint16_t>(provokingPosition);
        } else {
            // No corner of its own left: one more vertex at a shared position.
            if (shared.vertices.size() >= kMostVertices) return std::nullopt;
            provokingPosition = faces[f].candidates.front();
            provoking = static_cast<std::uint16_t>(shared.vertices.size());
            shared.vertices.push_back({positions[provokingPosition], faces[f].normal});
        }
        for (std::size_t t : faces[f].triangles) {
            const Triangle& tri = triangles[t];
            // Turned, not reordered, so the winding stays.
            std::size_t last = 0;
            while (positionOf[tri[last]] != provokingPosition) ++last;
            for (std::size_t k = 0; k < 3; ++k) {
                const std::uint16_t v = tri[(last + 1 + k) % 3];
                shared.indices[3 * t + k] =
                    k == 2 ? provoking : static_cast<std::uint16_t>(positionOf[v]);
            }
        }
    }
    return shared;
}

}  // namespace engine
