/*
 * A small software rasterizer: it fills a canvas with the sky gradient, draws triangles over it
 * and averages the result down to the final image. PaintMeshes turns figures into mesh instances
 * and hands the opaque ones to PaintInstance, which transforms, lights, clips and projects each
 * triangle before Fill tests it against the depth buffer. The canvas carries colour and depth
 * between these steps. The sky must go in first, since it writes no depth and would cover whatever
 * was already drawn.
 */
#include "tools/icons/mesh_painter.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/render/figure_shape.hpp"

namespace tools {
namespace {

// Square, stored row by row from the top. Depth starts at infinity, so the first surface on a
// pixel wins over the sky.
struct Canvas {
    int size;
    std::vector<glm::vec3> color;
    std::vector<float> depth;

    explicit Canvas(int s)
        : size(s),
          color(static_cast<size_t>(s) * s),
          depth(static_cast<size_t>(s) * s, std::numeric_limits<float>::infinity()) {}
};

// The mesh shader's light: a face turned down gets less ambient.
glm::vec3 Lit(const engine::Lighting& light, glm::vec3 color, glm::vec3 normal) {
    const float length = glm::length(light.direction);
    // The direction is the way the light travels, so it is negated to point at the source. A zero
    // direction counts as light from straight above, which avoids dividing by zero.
    const glm::vec3 towards = length > 0 ? -light.direction / length : glm::vec3(0, 1, 0);
    const float diffuse = std::max(glm::dot(normal, towards), 0.0f);
    // 1.0 for a face turned up, 0.8 for an upright one, 0.6 for one turned down.
    const float sky = 0.8f + 0.2f * normal.y;
    return color * (light.ambient * sky + light.color * diffuse);
}

// The part of a triangle beyond the near plane (z > -w in clip space): up to four corners.
int ClipNear(const std::array<glm::vec4, 3>& in, std::array<glm::vec4, 4>& out) {
    // Walks the three edges, keeping each corner in front and adding a point where an edge crosses
    // the plane. One corner behind leaves four points, two leave three, and three leave none.
    int n = 0;
    for (int i = 0; i < 3; ++i) {
        const glm::vec4& a = in[i];
        const glm::vec4& b = in[(i + 1) % 3];
        const float da = a.z + a.w, db = b.z + b.w;
        if (da >= 0) out[n++] = a;
        // The signs differ here, so da - db is not zero. With da = 3 and db = -1 the cut lies 0.75
        // of the way from a to b.
        if ((da >= 0) != (db >= 0)) out[n++] = a + (b - a) * (da / (da - db));
    }
    return n;
}

// Fills a screen triangle (x, y in pixels, z depth) with one colour, nearest depth wins.
// In doubles: a triangle cut at the near plane can reach far outside the picture.
void Fill(Canvas& c, glm::dvec3 a, glm::dvec3 b, glm::dvec3 d, glm::vec3 color) {
    // Twice the signed area. Dividing the weights by it cancels the sign, so both windings are
    // filled and no back faces are culled.
    const double area = (b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x);
    if (std::abs(area) < 1e-12) return;
    // The bounding box is cut to the canvas; for a triangle wholly outside it the loops run over
    // nothing.
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, d.x}))));
    const int x1 = std::min(c.size - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, d.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, d.y}))));
    const int y1 = std::min(c.size - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, d.y}))));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const glm::dvec2 p(x + 0.5, y + 0.5);
            // Weights of a, b and d at the pixel's centre. For a = (0,0), b = (4,0), d = (0,4),
            // the centre (0.5, 0.5) gives 0.75, 0.125 and 0.125; a negative weight means outside.
            const double w0 = ((d.x - b.x) * (p.y - b.y) - (d.y - b.y) * (p.x - b.x)) / area;
            const double w1 = ((a.x - d.x) * (p.y - d.y) - (a.y - d.y) * (p.x - d.x)) / area;
            const double w2 = 1.0 - w0 - w1;
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            // Depth after the divide by w is linear across the screen, so plain weights are
            // enough.
            const auto z = static_cast<float>(w0 * a.z + w1 * b.z + w2 * d.z);
            const size_t i = static_cast<size_t>(y) * c.size + x;
            // At equal depth the surface drawn first stays.
            if (z >= c.depth[i]) continue;
            c.depth[i] = z;
            c.color[i] = color;
        }
    }
}

void PaintInstance(Canvas& c, const engine::RenderList& list, const engine::MeshData& mesh,
                   const engine::MeshInstance& instance, const glm::mat4& viewProjection) {
    const glm::mat4 clip = viewProjection * instance.model;
    // The inverse transpose keeps normals perpendicular to their faces under uneven scaling.
    const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(instance.model)));
    // Meant for clipped corners only: behind the eye w turns negative and the divide would mirror
    // the point. On a canvas of 128, (0, 0.5) lands at (64, 32).
    const auto toScreen = [&](const glm::vec4& v) {
        const glm::dvec3 ndc = glm::dvec3(v) / static_cast<double>(v.w);
        // Rows from the top down, as the image keeps them.
        return glm::dvec3((ndc.x * 0.5 + 0.5) * c.size, (0.5 - ndc.y * 0.5) * c.size, ndc.z);
    };
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        std::array<glm::vec4, 3> corners;
        for (int k = 0; k < 3; ++k)
            corners[k] = clip * glm::vec4(mesh.vertices[mesh.indices[t + k]].position, 1.0f);
        // Flat meshes: the face's colour is its last corner's, as on the GPU.
        const glm::vec3 normal =
            glm::normalize(normals * mesh.vertices[mesh.indices[t + 2]].normal);
        const glm::vec3 color = Lit(list.light, glm::vec3(instance.color), normal);
        std::array<glm::vec4, 4> kept;
        const int n = ClipNear(corners, kept);
        // A fan around the first point: four points give 0-1-2 and 0-2-3, fewer than three give
        // nothing.
        for (int k = 1; k + 1 < n; ++k)
            Fill(c, toScreen(kept[0]), toScreen(kept[k]), toScreen(kept[k + 1]), color);
    }
}

}  // namespace

engine::Image PaintMeshes(const engine::RenderList& list, const engine::MeshLibrary& meshes,
                          int size, int supersample) {
    // A factor below 1 counts as 1. Size 192 at factor 4 is painted on a canvas of 768.
    const int s = std::max(1, supersample);
    Canvas canvas(size * s);
    for (int y = 0; y < canvas.size; ++y) {
        const float down = (y + 0.5f) / static_cast<float>(canvas.size);
        const glm::vec3 sky = glm::mix(list.sky.top, list.sky.horizon, down);
        std::fill_n(canvas.color.begin() + static_cast<std::ptrdiff_t>(y) * canvas.size,
                    canvas.size, sky);
    }
    const glm::mat4 viewProjection = list.camera.projection * list.camera.view;
    // Figures as their pieces, after the meshes.
    std::vector<engine::MeshInstance> instances = list.meshes;
    for (const engine::FigureInstance& figure : list.figures)
        engine::AppendPieces(figure, instances);
    for (const engine::MeshInstance& instance : instances)
        if (instance.color.a >= 1.0f)
            PaintInstance(canvas, list, meshes.Mesh(instance.mesh), instance, viewProjection);

    engine::Image image{size, size,
                        std::vector<std::uint8_t>(static_cast<size_t>(size) * size * 4)};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            glm::vec3 sum(0);
            // Each output pixel averages its own s by s block: at factor 4, pixel (1, 0) takes
            // columns 4 to 7 of rows 0 to 3.
            for (int dy = 0; dy < s; ++dy)
                for (int dx = 0; dx < s; ++dx)
                    sum += canvas.color[static_cast<size_t>(y * s + dy) * canvas.size + x * s + dx];
            // Light can push colours past 1, so the mean is clamped before it becomes a byte.
            const glm::vec3 mean = glm::clamp(sum / static_cast<float>(s * s), 0.0f, 1.0f);
            std::uint8_t* p = image.rgba.data() + (static_cast<size_t>(y) * size + x) * 4;
            for (int k = 0; k < 3; ++k)
                p[k] = static_cast<std::uint8_t>(std::lround(mean[k] * 255));
            p[3] = 255;
        }
    }
    return image;
}

}  // namespace tools
