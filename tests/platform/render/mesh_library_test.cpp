#include "platform/render/mesh_library.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

namespace engine {
namespace {

struct MeshCase {
    MeshId id;
    bool closed;  // the plane is the only open mesh
    bool smooth;  // normals follow the surface, not each face
    glm::vec3 boundsMin;
    glm::vec3 boundsMax;
};

// Primitives fit the unit box around the origin; weapon parts start at their grip.
const MeshCase kMeshCases[] = {
    {MeshId::Box, true, false, glm::vec3(-0.5f), glm::vec3(0.5f)},
    {MeshId::Sphere, true, true, glm::vec3(-0.5f), glm::vec3(0.5f)},
    {MeshId::Cylinder, true, false, glm::vec3(-0.5f), glm::vec3(0.5f)},
    {MeshId::Cone, true, false, glm::vec3(-0.5f), glm::vec3(0.5f)},
    {MeshId::Plane, false, false, glm::vec3(-0.5f, 0.0f, -0.5f), glm::vec3(0.5f, 0.0f, 0.5f)},
    {MeshId::Crown, true, false, glm::vec3(-0.5f), glm::vec3(0.5f)},
    {MeshId::SwordBlade, true, false, glm::vec3(-0.5f, 0.0f, -0.5f), glm::vec3(0.5f, 1.0f, 0.5f)},
    {MeshId::AxeHead, true, false, glm::vec3(0.0f, -0.5f, -0.5f), glm::vec3(0.5f)},
    {MeshId::HammerHead, true, false, glm::vec3(-0.5f), glm::vec3(0.5f)},
    {MeshId::Pyramid, true, false, glm::vec3(-0.5f), glm::vec3(0.5f)},
};

// Enough for 2,000 warriors of ~6 parts to stay cheap on a software rasteriser.
constexpr std::size_t kMaxTriangles = 200;

using Key = std::tuple<long, long, long>;
Key Quantise(glm::vec3 p) {
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

class MeshLibraryTest : public ::testing::TestWithParam<MeshCase> {};

TEST_P(MeshLibraryTest, IsWellFormedOutwardAndInsideItsBounds) {
    const MeshCase& c = GetParam();
    const MeshData mesh = MeshLibrary::Build(c.id);
    SCOPED_TRACE(std::string(MeshName(c.id)));
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    EXPECT_LE(mesh.indices.size() / 3, kMaxTriangles);

    // Each directed edge of a closed surface must be met once by the reverse edge of a neighbour:
    // a hole or a triangle wound the wrong way breaks that.
    std::map<std::pair<Key, Key>, int> edges;
    double volume = 0.0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        ASSERT_LT(mesh.indices[i + 2], mesh.vertices.size());
        ASSERT_LT(mesh.indices[i + 1], mesh.vertices.size());
        ASSERT_LT(mesh.indices[i], mesh.vertices.size());
        const MeshVertex* v[3] = {&mesh.vertices[mesh.indices[i]],
                                  &mesh.vertices[mesh.indices[i + 1]],
                                  &mesh.vertices[mesh.indices[i + 2]]};
        const glm::vec3 face =
            glm::cross(v[1]->position - v[0]->position, v[2]->position - v[0]->position);
        ASSERT_GT(glm::length(face), 1e-7f) << "degenerate triangle " << i / 3;
        for (const MeshVertex* vertex : v) {
            EXPECT_NEAR(glm::length(vertex->normal), 1.0f, 1e-4f);
            // Lighting and back-face culling both rely on the normal agreeing with the winding.
            EXPECT_GT(glm::dot(vertex->normal, glm::normalize(face)), c.smooth ? 0.9f : 0.999f)
                << "triangle " << i / 3;
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_GE(vertex->position[axis], c.boundsMin[axis] - 1e-4f);
                EXPECT_LE(vertex->position[axis], c.boundsMax[axis] + 1e-4f);
            }
        }
        for (int e = 0; e < 3; ++e) {
            ++edges[{Quantise(v[e]->position), Quantise(v[(e + 1) % 3]->position)}];
        }
        volume += glm::dot(v[0]->position, glm::cross(v[1]->position, v[2]->position)) / 6.0;
    }
    if (!c.closed) return;
    for (const auto& [edge, count] : edges) {
        EXPECT_EQ(count, 1) << "edge used twice in the same direction";
        const auto reverse = edges.find({edge.second, edge.first});
        EXPECT_TRUE(reverse != edges.end() && reverse->second == 1) << "open or flipped edge";
    }
    EXPECT_GT(volume, 0.0) << "faces point inwards";
}

INSTANTIATE_TEST_SUITE_P(AllMeshes, MeshLibraryTest, ::testing::ValuesIn(kMeshCases),
                         [](const auto& info) { return std::string(MeshName(info.param.id)); });

TEST(MeshLibraryTest, EveryMeshIsCoveredAndNamesRoundTrip) {
    ASSERT_EQ(std::size(kMeshCases), kMeshIdCount);
    for (std::size_t i = 0; i < kMeshIdCount; ++i) {
        const auto id = static_cast<MeshId>(i);
        EXPECT_EQ(MeshIdFromName(MeshName(id)), id);
    }
    EXPECT_EQ(MeshIdFromName("Box"), std::nullopt);
    EXPECT_EQ(MeshIdFromName(""), std::nullopt);
}

}  // namespace
}  // namespace engine
