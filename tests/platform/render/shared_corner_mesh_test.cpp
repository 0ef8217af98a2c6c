#include "platform/render/shared_corner_mesh.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "platform/render/mesh_builder.hpp"
#include "platform/render/mesh_library.hpp"

namespace engine {
namespace {

// Drawn with flat interpolation, the shared mesh must give every triangle the same corners in
// the same turning order, and its last corner the normal the flat mesh lit it with.
void ExpectSamePicture(const MeshData& flat, const MeshData& shared) {
    ASSERT_EQ(shared.indices.size(), flat.indices.size());
    for (std::size_t t = 0; t < flat.indices.size(); t += 3) {
        SCOPED_TRACE("triangle " + std::to_string(t / 3));
        glm::vec3 before[3], after[3];
        for (std::size_t k = 0; k < 3; ++k) {
            ASSERT_LT(shared.indices[t + k], shared.vertices.size());
            before[k] = flat.vertices[flat.indices[t + k]].position;
            after[k] = shared.vertices[shared.indices[t + k]].position;
        }
        std::size_t turn = 0;
        while (turn < 3 && before[turn] != after[0]) ++turn;
        ASSERT_LT(turn, 3u) << "a corner moved";
        for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(after[k], before[(turn + k) % 3]);
        EXPECT_EQ(shared.vertices[shared.indices[t + 2]].normal,
                  flat.vertices[flat.indices[t]].normal);
    }
}

// Every flat mesh of the library keeps its picture on fewer vertices; the box and the pyramid
// (most of a warrior) have a corner for each face: one vertex a corner position.
TEST(SharedCornerMesh, FlatLibraryMeshesKeepTheirPictureOnFewerVertices) {
    for (std::size_t i = 0; i < kMeshIdCount; ++i) {
        const auto id = static_cast<MeshId>(i);
        if (id == MeshId::Sphere) continue;
        SCOPED_TRACE(std::string(MeshName(id)));
        const MeshData flat = MeshLibrary::Build(id);
        const std::optional<MeshData> shared = SharedCornerMesh(flat);
        ASSERT_TRUE(shared.has_value());
        ExpectSamePicture(flat, *shared);
        std::set<std::tuple<float, float, float>> corners;
        for (const MeshVertex& v : flat.vertices)
            corners.insert({v.position.x, v.position.y, v.position.z});
        if (id == MeshId::Box || id == MeshId::Pyramid || id == MeshId::Plane) {
            EXPECT_EQ(shared->vertices.size(), corners.size());
        } else {
            EXPECT_LT(shared->vertices.size(), flat.vertices.size() / 2);
        }
    }
}

TEST(SharedCornerMesh, SmoothMeshIsLeftToSmoothShading) {
    EXPECT_FALSE(SharedCornerMesh(MeshLibrary::Build(MeshId::Sphere)).has_value());
}

struct BuiltCase {
    std::string name;
    void (*build)(MeshBuilder&);
    std::size_t vertices;
};

// Faces each with a corner of their own share every position; two fans that both can only
// take the corner they start from leave one of them a vertex of its own there.
TEST(SharedCornerMesh, CornersAreDoubledOnlyWhereFacesCompeteForThem) {
    const BuiltCase cases[] = {
        {"tetrahedron",
         [](MeshBuilder& b) {
             const glm::vec3 a{0, 0, 0}, c{1, 0, 0}, d{0, 1, 0}, e{0, 0, 1};
             b.AddTriangle(a, d, c);
             b.AddTriangle(a, e, d);
             b.AddTriangle(a, c, e);
             b.AddTriangle(c, d, e);
         },
         4},
        {"two fans from one corner",
         [](MeshBuilder& b) {
             const glm::vec3 first[] = {
                 {0, 0, 0}, {1, 0, 0}, {1.5f, 1, 0}, {0.5f, 1.8f, 0}, {-0.5f, 1, 0}};
             const glm::vec3 second[] = {
                 {0, 0, 0}, {0, 1, -0.5f}, {0, 1.8f, 0.5f}, {0, 1, 1.5f}, {0, 0, 1}};
             b.AddConvexPolygon(first);
             b.AddConvexPolygon(second);
         },
         10},
    };
    for (const BuiltCase& c : cases) {
        SCOPED_TRACE(c.name);
        MeshBuilder b;
        c.build(b);
        const MeshData flat = b.Take();
        const std::optional<MeshData> shared = SharedCornerMesh(flat);
        ASSERT_TRUE(shared.has_value());
        ExpectSamePicture(flat, *shared);
        EXPECT_EQ(shared->vertices.size(), c.vertices);
    }
}

// Four corners and copies of the four triangles between them, all of one normal: no corner is
// common to every triangle, so each copy is a face of its own and all but four need a vertex of
// their own. Past 65,535 vertices an index would wrap and draw a wrong corner.
TEST(SharedCornerMesh, AMeshPastSixteenBitIndicesIsLeftAsItIs) {
    struct Case {
        std::size_t triangles;  // the vertices the shared mesh needs
        bool shared;
    };
    for (const Case c : {Case{65535, true}, Case{65536, false}}) {
        SCOPED_TRACE(c.triangles);
        MeshData flat;
        for (const glm::vec3 p : {glm::vec3(0, 0, 0), {1, 0, 0}, {0, 1, 0}, {0, 0, 1}})
            flat.vertices.push_back({p, glm::vec3(0, 1, 0)});
        const std::uint16_t corners[4][3] = {{0, 1, 2}, {1, 2, 3}, {0, 2, 3}, {0, 1, 3}};
        for (std::size_t t = 0; t < c.triangles; ++t)
            flat.indices.insert(flat.indices.end(), corners[t % 4], corners[t % 4] + 3);
        const std::optional<MeshData> shared = SharedCornerMesh(flat);
        ASSERT_EQ(shared.has_value(), c.shared);
        if (shared) {
            EXPECT_EQ(shared->vertices.size(), c.triangles);
            ExpectSamePicture(flat, *shared);
        }
    }
}

}  // namespace
}  // namespace engine
