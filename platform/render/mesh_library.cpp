#include "platform/render/mesh_library.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <map>
#include <vector>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/mesh_builder.hpp"

namespace engine {
namespace {

constexpr float kTau = glm::two_pi<float>();

// Angle of corner `i` of `count` around a ring; the last corner wraps to exactly the first.
float RingAngle(int i, int count) {
    return kTau * static_cast<float>(i % count) / count;
}

glm::vec3 OnCircle(float radius, float angle, float y) {
    // Angle grows counter-clockwise seen from +y.
    return {radius * std::cos(angle), y, -radius * std::sin(angle)};
}

MeshData Box() {
    MeshBuilder b;
    const float h = 0.5f;
    b.AddQuad({-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h});      // +z
    b.AddQuad({h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h});  // -z
    b.AddQuad({h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h});      // +x
    b.AddQuad({-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h});  // -x
    b.AddQuad({-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h});      // +y
    b.AddQuad({-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h});  // -y
    return b.Take();
}

// Icosahedron subdivided once: 80 faces on 42 shared corners, smooth shaded so a head reads as
// round at a fraction of the vertices of a faceted one.
MeshData Sphere() {
    const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
    MeshData mesh;
    auto add = [&](glm::vec3 p) {
        const glm::vec3 n = glm::normalize(p);
        mesh.vertices.push_back({0.5f * n, n});
        return static_cast<std::uint16_t>(mesh.vertices.size() - 1);
    };
    const glm::vec3 corners[] = {
        {-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
        {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1},
    };
    for (const auto& corner : corners) add(corner);
    const std::uint16_t faces[20][3] = {
        {0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
        {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
        {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1},
    };
    // Each edge's midpoint is made once and shared by the two faces beside it.
    std::map<std::pair<std::uint16_t, std::uint16_t>, std::uint16_t> midpoints;
    auto midpoint = [&](std::uint16_t a, std::uint16_t b) {
        const auto key = std::minmax(a, b);
        const auto found = midpoints.find(key);
        if (found != midpoints.end()) return found->second;
        const std::uint16_t index = add(mesh.vertices[a].position + mesh.vertices[b].position);
        midpoints.emplace(key, index);
        return index;
    };
    for (const auto& f : faces) {
        const std::uint16_t ab = midpoint(f[0], f[1]), bc = midpoint(f[1], f[2]),
                            ca = midpoint(f[2], f[0]);
        for (std::uint16_t i : {f[0], ab, ca, ab, f[1], bc, ca, bc, f[2], ab, bc, ca}) {
            mesh.indices.push_back(i);
        }
    }
    return mesh;
}

constexpr int kRoundSegments = 8;

// Caps are single polygons so their corners are shared.
MeshData Cylinder() {
    MeshBuilder b;
    std::vector<glm::vec3> top, bottom;
    for (int i = 0; i < kRoundSegments; ++i) {
        const float a0 = RingAngle(i, kRoundSegments);
        const float a1 = RingAngle(i + 1, kRoundSegments);
        b.AddQuad(OnCircle(0.5f, a0, -0.5f), OnCircle(0.5f, a1, -0.5f), OnCircle(0.5f, a1, 0.5f),
                  OnCircle(0.5f, a0, 0.5f));
        top.push_back(OnCircle(0.5f, a0, 0.5f));
        bottom.push_back(OnCircle(0.5f, RingAngle(kRoundSegments - i, kRoundSegments), -0.5f));
    }
    b.AddConvexPolygon(top);
    b.AddConvexPolygon(bottom);
    return b.Take();
}

MeshData Cone() {
    MeshBuilder b;
    const glm::vec3 apex(0.0f, 0.5f, 0.0f);
    std::vector<glm::vec3> bottom;
    for (int i = 0; i < kRoundSegments; ++i) {
        const float a0 = RingAngle(i, kRoundSegments);
        const float a1 = RingAngle(i + 1, kRoundSegments);
        b.AddTriangle(OnCircle(0.5f, a0, -0.5f), OnCircle(0.5f, a1, -0.5f), apex);
        bottom.push_back(OnCircle(0.5f, RingAngle(kRoundSegments - i, kRoundSegments), -0.5f));
    }
    b.AddConvexPolygon(bottom);
    return b.Take();
}

MeshData Plane() {
    MeshBuilder b;
    b.AddQuad({-0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, -0.5f}, {-0.5f, 0.0f, -0.5f});
    return b.Take();
}

// Hollow band with five spikes: outer wall, inner wall, bottom rim and the zig-zag top rim.
MeshData Crown() {
    constexpr int kSpikes = 5;
    constexpr int kCorners = kSpikes * 2;
    const float outer = 0.5f, inner = 0.42f;
    const float base = -0.5f, valley = 0.0f, tip = 0.5f;
    MeshBuilder b;
    for (int i = 0; i < kCorners; ++i) {
        const float a0 = RingAngle(i, kCorners);
        const float a1 = RingAngle(i + 1, kCorners);
        const float h0 = (i % 2 == 0) ? tip : valley;
        const float h1 = (i % 2 == 0) ? valley : tip;
        const glm::vec3 ob0 = OnCircle(outer, a0, base), ob1 = OnCircle(outer, a1, base);
        const glm::vec3 ot0 = OnCircle(outer, a0, h0), ot1 = OnCircle(outer, a1, h1);
        const glm::vec3 ib0 = OnCircle(inner, a0, base), ib1 = OnCircle(inner, a1, base);
        const glm::vec3 it0 = OnCircle(inner, a0, h0), it1 = OnCircle(inner, a1, h1);
        b.AddQuad(ob0, ob1, ot1, ot0);  // outside
        b.AddQuad(ib1, ib0, it0, it1);  // inside, facing the axis
        b.AddQuad(ib0, ib1, ob1, ob0);  // bottom rim
        b.AddQuad(ot0, ot1, it1, it0);  // top rim
    }
    return b.Take();
}

// Diamond cross-section blade from the grip (y = 0) to the point (y = 1).
MeshData SwordBlade() {
    const float halfWidth = 0.08f, halfThickness = 0.025f, shoulder = 0.82f;
    const glm::vec3 section[4] = {
        {halfWidth, 0.0f, 0.0f},
        {0.0f, 0.0f, halfThickness},
        {-halfWidth, 0.0f, 0.0f},
        {0.0f, 0.0f, -halfThickness},
    };
    const glm::vec3 point(0.0f, 1.0f, 0.0f);
    const glm::vec3 up(0.0f, shoulder, 0.0f);
    MeshBuilder b;
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 s0 = section[i], s1 = section[(i + 1) % 4];
        b.AddQuad(s1, s0, s0 + up, s1 + up);
        b.AddTriangle(s1 + up, s0 + up, point);
    }
    b.AddConvexPolygon(section);  // this corner order faces -y
    return b.Take();
}

// Convex outline in the xy plane (counter-clockwise) extruded symmetrically along z. The half
// thickness goes linearly from `backHalfThickness` at x = 0 to `edgeHalfThickness` at the largest
// x of the outline; being linear in x keeps both caps planar.
void ExtrudeConvex(MeshBuilder& b, const std::vector<glm::vec2>& outline, float backHalfThickness,
                   float edgeHalfThickness) {
    float maxX = 0.0f;
    for (const auto& p : outline) maxX = std::max(maxX, p.x);
    const float slope = maxX > 0.0f ? (edgeHalfThickness - backHalfThickness) / maxX : 0.0f;
    auto front = [&](glm::vec2 p) { return glm::vec3(p, backHalfThickness + slope * p.x); };
    auto back = [&](glm::vec2 p) {
        const glm::vec3 f = front(p);
        return glm::vec3(f.x, f.y, -f.z);
    };
    std::vector<glm::vec3> cap;
    for (const auto& p : outline) cap.push_back(front(p));
    b.AddConvexPolygon(cap);
    cap.clear();
    for (auto it = outline.rbegin(); it != outline.rend(); ++it) cap.push_back(back(*it));
    b.AddConvexPolygon(cap);
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const glm::vec2 p0 = outline[i], p1 = outline[(i + 1) % outline.size()];
        b.AddQuad(back(p0), back(p1), front(p1), front(p0));
    }
}

// Socket at the origin (on the handle), cutting edge towards +x.
MeshData AxeHead() {
    const std::vector<glm::vec2> outline = {
        {0.0f, -0.12f}, {0.3f, -0.35f}, {0.42f, -0.25f}, {0.47f, 0.0f},
        {0.42f, 0.25f}, {0.3f, 0.35f},  {0.0f, 0.12f},
    };
    MeshBuilder b;
    ExtrudeConvex(b, outline, 0.06f, 0.015f);
    return b.Take();
}

// Octagonal block centred across the handle, long side along x.
MeshData HammerHead() {
    std::vector<glm::vec2> outline;
    const float r = 0.22f;
    for (int i = 0; i < 8; ++i) {
        const float angle = kTau * (static_cast<float>(i) + 0.5f) / 8.0f;
        outline.push_back({r * std::cos(angle), r * std::sin(angle)});
    }
    MeshBuilder b;
    ExtrudeConvex(b, outline, 0.35f, 0.35f);
    // Built with its axis along z; turn the axis onto x.
    b.Transform(glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), glm::vec3(0, 1, 0)));
    return b.Take();
}

// The cheapest closed solid after a tetrahedron; a warrior's limbs are built of these.
MeshData Pyramid() {
    MeshBuilder b;
    const float h = 0.5f;
    const glm::vec3 apex(0.0f, h, 0.0f);
    const glm::vec3 base[4] = {{-h, -h, h}, {h, -h, h}, {h, -h, -h}, {-h, -h, -h}};
    for (int i = 0; i < 4; ++i) b.AddTriangle(base[i], base[(i + 1) % 4], apex);
    b.AddQuad(base[3], base[2], base[1], base[0]);  // facing -y
    return b.Take();
}

}  // namespace

MeshLibrary::MeshLibrary() {
    for (std::size_t i = 0; i < kMeshIdCount; ++i) meshes_[i] = Build(static_cast<MeshId>(i));
}

MeshData MeshLibrary::Build(MeshId id) {
    switch (id) {
        case MeshId::Box:
            return Box();
        case MeshId::Sphere:
            return Sphere();
        case MeshId::Cylinder:
            return Cylinder();
        case MeshId::Cone:
            return Cone();
        case MeshId::Plane:
            return Plane();
        case MeshId::Crown:
            return Crown();
        case MeshId::SwordBlade:
            return SwordBlade();
        case MeshId::AxeHead:
            return AxeHead();
        case MeshId::HammerHead:
            return HammerHead();
        case MeshId::Pyramid:
            return Pyramid();
        case MeshId::Count:
            break;
    }
    assert(false && "unknown mesh id");
    return {};
}

}  // namespace engine
