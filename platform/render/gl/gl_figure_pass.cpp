/*
 * Turns each figure shape into one static mesh with a part table, and each figure into one
 * Instance record. Prepare comes first in a frame: it finds or makes the shape's Slot by serial,
 * sorts the figures into four groups and lays these end to end in one stream buffer. Draw reads
 * the groups and offsets Prepare left behind, and picks the program by the slot's flat flag. Light
 * must run before Draw, which itself sets only the part table and the attributes.
 */
#include "platform/render/gl/gl_figure_pass.hpp"

#include <algorithm>
#include <cstddef>

#include "platform/render/figure_shape.hpp"
#include "platform/render/shared_corner_mesh.hpp"

namespace engine {
namespace {

// A mat4 input takes four locations in a row and a mat3 three, so kClip covers 4 to 7 and
// kNormalMatrix 8 to 10. The numbers must match the layout qualifiers in the shader, and kClip to
// kBob must stay without gaps for the loop in MakeSlot.
constexpr GLuint kPosition = 0, kNormal = 1, kColor = 2, kPart = 3, kClip = 4, kNormalMatrix = 8,
                 kTint = 11, kSines = 12, kCosines = 13, kBob = 14;

// The parts are placed here, per vertex, from each part up to the root: the turn of a part is
// its rest rotation, then a turn about its x axis by the one pose angle it follows, whose half
// angle's sine and cosine come with the instance (a software rasteriser shades each vertex on
// one thread: the trigonometry is done once a figure on the CPU instead).
const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;  // in the space of its part
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aPart;          // the part (-1: the root), 1 where tinted
layout(location = 4) in mat4 aClip;          // view projection * the root's model
layout(location = 8) in mat3 aNormalMatrix;  // the root's model to world for normals
layout(location = 11) in vec4 aTint;
// Of half of each pose angle: lean, arm swing, leg stride, weapon swing.
layout(location = 12) in vec4 aSines;
layout(location = 13) in vec4 aCosines;
layout(location = 14) in float aBob;
// Per part: pivot and rise, rest rotation (x, y, z, w), turn weights, parent.
uniform vec4 uParts[PARTS * 4];
vec4 Times(vec4 a, vec4 b) {
    return vec4(a.w * b.xyz + b.w * a.xyz + cross(a.xyz, b.xyz), a.w * b.w - dot(a.xyz, b.xyz));
}
vec3 Rotate(vec4 q, vec3 v) {
    vec3 t = 2.0 * cross(q.xyz, v);
    return v + q.w * t + cross(q.xyz, t);
}
void main() {
    vec3 p = aPosition;
    vec3 n = aNormal;
    int part = int(floor(aPart.x + 0.5));
    for (int depth = 0; depth < DEPTH && part >= 0; ++depth) {
        vec4 pivot = uParts[part * 4];
        vec4 weight = uParts[part * 4 + 2];  // one of 1 or -1 at most
        vec4 follows = abs(weight);
        float c = dot(follows, aCosines) + 1.0 - dot(follows, vec4(1.0));
        vec4 q = Times(uParts[part * 4 + 1], vec4(dot(weight, aSines), 0.0, 0.0, c));
        p = Rotate(q, p) + pivot.xyz + vec3(0.0, pivot.w * aBob, 0.0);
        n = Rotate(q, n);
        part = int(floor(uParts[part * 4 + 3].x + 0.5));
    }
    vColor = Lit(aNormalMatrix * n, mix(aColor, aTint, aPart.y));
    gl_Position = aClip * vec4(p, 1.0);
}
)";

// Uploaded byte for byte, so a changed field needs a matching attribute call in MakeSlot and input
// in the shader. The part number travels as a float, which the shader rounds back to an integer.
struct FigureVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec4 color;
    glm::vec2 part;
};

// A GLSL directive needs a line to itself, hence the line breaks at both ends. PARTS sizes the
// uniform array and DEPTH bounds the walk up the parents.
std::string Defined(int parts, int depth) {
    return "\n#define PARTS " + std::to_string(parts) + "\n#define DEPTH " + std::to_string(depth) +
           "\n";
}

}  // namespace

GlFigurePass::GlFigurePass(GlLitProgram flat, GlLitProgram smooth, const MeshLibrary& meshes)
    : flat_(std::move(flat)), smooth_(std::move(smooth)) {
    flatParts_ = flat_.program.Uniform("uParts");
    smoothParts_ = smooth_.program.Uniform("uParts");
    // Copies of both forms of each mesh are kept, because only MakeSlot, in some later frame,
    // knows which form a shape needs. An empty shared_ entry marks a mesh without a shared-corner
    // form.
    for (std::size_t i = 0; i < kMeshIdCount; ++i) {
        meshes_[i] = meshes.Mesh(static_cast<MeshId>(i));
        shared_[i] = SharedCornerMesh(meshes_[i]);
    }
}

std::optional<GlFigurePass> GlFigurePass::Create(const MeshLibrary& meshes, std::string& error) {
    const std::string body =
        Defined(FigureShape::kMaxParts, FigureShape::kMaxDepth) + kVertexShader;
    auto flat = GlLitProgram::Build("figure", body.c_str(), "flat", error);
    if (!flat) return std::nullopt;
    auto smooth = GlLitProgram::Build("figure", body.c_str(), "smooth", error);
    if (!smooth) return std::nullopt;
    return GlFigurePass(std::move(*flat), std::move(*smooth), meshes);
}

// Merges the pieces of a shape into one vertex and index buffer, with positions already in the
// space of the part that carries them. The per-instance attributes are only switched on here; Draw
// points them at data.
GlFigurePass::Slot GlFigurePass::MakeSlot(const FigureShape& shape) const {
    Slot slot;
    // One draw call has one program, so a single piece without a shared-corner form makes the
    // whole shape smooth. The other pieces then use their meshes_ form too, since shared corners
    // give the right colours only under flat interpolation.
    slot.flat = true;
    for (const FigurePiece& piece : shape.pieces)
        slot.flat = slot.flat && shared_[static_cast<std::size_t>(piece.mesh)].has_value();
    std::vector<FigureVertex> vertices;
    std::vector<std::uint16_t> indices;
    for (const FigurePiece& piece : shape.pieces) {
        const auto id = static_cast<std::size_t>(piece.mesh);
        const MeshData& mesh = slot.flat ? *shared_[id] : meshes_[id];
        const glm::mat3 normals = NormalMatrix(glm::mat3(piece.placement));
        // Each piece's indices start from zero, so they are moved up by the vertices already
        // written. Indices have 16 bits: all the pieces of a shape together must stay within 65536
        // vertices.
        const auto base = static_cast<std::uint16_t>(vertices.size());
        for (const MeshVertex& v : mesh.vertices) {
            vertices.push_back({glm::vec3(piece.placement * glm::vec4(v.position, 1.0f)),
                                glm::normalize(normals * v.normal),
                                piece.color,
                                {static_cast<float>(piece.part), piece.tinted ? 1.0f : 0.0f}});
        }
        // A mirroring placement turns the winding: swap the first two corners, keeping the
        // last (the one flat shading takes).
        const bool mirrored = glm::determinant(glm::mat3(piece.placement)) < 0.0f;
        // With base 24, the triangle 4, 5, 6 becomes 28, 29, 30, or 29, 28, 30 when mirrored;
        // corner 30 stays last and still gives the flat colour.
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const std::uint16_t a = mesh.indices[i], b = mesh.indices[i + 1];
            indices.push_back(static_cast<std::uint16_t>(base + (mirrored ? b : a)));
            indices.push_back(static_cast<std::uint16_t>(base + (mirrored ? a : b)));
            indices.push_back(static_cast<std::uint16_t>(base + mesh.indices[i + 2]));
        }
        // A tinted piece's own alpha does not count, because the shader replaces its colour by the
        // tint. Prepare looks at the tint's alpha for each figure instead.
        slot.translucent = slot.translucent || (!piece.tinted && piece.color.a < 1.0f);
        slot.tinted = slot.tinted || piece.tinted;
    }
    // The size is that of the shader's uniform array whatever the shape, with zeros in the unused
    // rows. A shape must not have more than kMaxParts parts.
    slot.table.assign(static_cast<std::size_t>(FigureShape::kMaxParts) * 4, glm::vec4(0.0f));
    for (std::size_t i = 0; i < shape.parts.size(); ++i) {
        const FigurePart& part = shape.parts[i];
        slot.table[i * 4] = glm::vec4(part.pivot, part.rise);
        // Written out as x, y, z, w, the order that Times and Rotate in the shader expect.
        slot.table[i * 4 + 1] = glm::vec4(part.rest.x, part.rest.y, part.rest.z, part.rest.w);
        slot.table[i * 4 + 2] = part.turn;
        // A negative parent ends the shader's walk, leaving the vertex in the root's space.
        slot.table[i * 4 + 3] = glm::vec4(static_cast<float>(part.parent), 0, 0, 0);
    }

    slot.vertexArray = MakeVertexArray();
    slot.vertices = MakeBuffer();
    slot.indices = MakeBuffer();
    slot.indexCount = static_cast<GLsizei>(indices.size());
    glBindVertexArray(slot.vertexArray.Get());
    glBindBuffer(GL_ARRAY_BUFFER, slot.vertices.Get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(FigureVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    auto vertexAttribute = [](GLuint location, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(FigureVertex),
                              reinterpret_cast<const void*>(offset));
    };
    vertexAttribute(kPosition, 3, offsetof(FigureVertex, position));
    vertexAttribute(kNormal, 3, offsetof(FigureVertex, normal));
    vertexAttribute(kColor, 4, offsetof(FigureVertex, color));
    vertexAttribute(kPart, 2, offsetof(FigureVertex, part));
    // The vertex array remembers this binding, so it must be made while the array is bound; Draw
    // then binds only the array to get its indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot.indices.Get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)), indices.data(),
                 GL_STATIC_DRAW);
    // Divisor 1 moves these on once per instance rather than per vertex. Their pointers depend on
    // the group drawn, so Draw sets them.
    for (GLuint location = kClip; location <= kBob; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    glBindVertexArray(0);
    return slot;
}

void GlFigurePass::Prepare(const RenderList& list, std::uint64_t frame) {
    kept_ = 0;
    // Slots without a figure this frame are emptied too, otherwise Draw would repeat last frame's
    // figures.
    for (auto& [serial, slot] : slots_)
        for (auto& group : slot.groups) group.clear();
    const glm::mat4 viewProjection = list.camera.projection * list.camera.view;
    for (const FigureInstance& figure : list.figures) {
        if (!figure.shape || figure.shape->pieces.empty()) continue;
        // The mesh is built at the first sight of a serial and reused while the slot lives, so a
        // changed shape shows only under a new serial.
        auto found = slots_.find(figure.shape->Serial());
        if (found == slots_.end())
            found = slots_.emplace(figure.shape->Serial(), MakeSlot(*figure.shape)).first;
        Slot& slot = found->second;
        const bool see = slot.tinted && figure.tint.a < 1.0f;
        const bool mirrored = glm::determinant(glm::mat3(figure.model)) < 0.0f;
        // One see-through piece sends the whole figure to the translucent groups. A mirrored
        // figure with a tint alpha of 0.5 on a tinted shape gets 2 + 1 = 3. Only the model's
        // mirroring counts, as that of the pieces was settled in MakeSlot.
        const std::size_t group = (slot.translucent || see ? 2 : 0) + (mirrored ? 1 : 0);
        // A turn by an angle about x is the quaternion (sin(half), 0, 0, cos(half)). A pose angle
        // of 60 degrees gives 0.5 and 0.866; a weight of -1 negates only the sine, which turns the
        // part by -60, and all-zero weights give the identity.
        const glm::vec4 halves = glm::radians(PoseAngles(figure.pose)) * 0.5f;
        slot.groups[group].push_back({viewProjection * figure.model,
                                      NormalMatrix(glm::mat3(figure.model)), figure.tint,
                                      glm::sin(halves), glm::cos(halves), figure.pose.bodyBob});
        slot.lastFrame = frame;
        ++kept_;
    }
    // Shapes of a scene gone for a while: their meshes go too.
    std::erase_if(slots_,
                  [frame](const auto& entry) { return entry.second.lastFrame + 600 < frame; });
    // Opaque figures nearest first (their origins' distance along the view): fragments behind
    // fail the depth test early.
    for (auto& [serial, slot] : slots_) {
        // Element [3][3] is the clip-space w of the figure's origin, which a perspective
        // projection makes its depth. The order holds within one shape only, and groups 2 and 3
        // keep the order of the list.
        for (std::size_t g = 0; g < 2; ++g) {
            std::sort(
                slot.groups[g].begin(), slot.groups[g].end(),
                [](const Instance& a, const Instance& b) { return a.clip[3][3] < b.clip[3][3]; });
        }
    }
    for (auto& [serial, slot] : slots_) {
        slot.staged.clear();
        // Groups of 5, 0, 2 and 1 figures start at 0, 5, 5 and 7.
        for (std::size_t g = 0; g < 4; ++g) {
            slot.first[g] = slot.staged.size();
            slot.staged.insert(slot.staged.end(), slot.groups[g].begin(), slot.groups[g].end());
        }
        if (slot.staged.empty()) continue;
        slot.instances.Upload(GL_ARRAY_BUFFER, slot.staged.data(),
                              slot.staged.size() * sizeof(Instance), frame);
    }
}

std::size_t GlFigurePass::KeptTriangles() const {
    std::size_t n = 0;
    // Counts what Prepare staged, whether drawn yet or not: 10 figures of 360 indices make 1200
    // triangles.
    for (const auto& [serial, slot] : slots_)
        n += slot.staged.size() * static_cast<std::size_t>(slot.indexCount) / 3;
    return n;
}

void GlFigurePass::Light(const RenderList& list) const {
    // Uniforms belong to a program, so each of the two needs the light set for itself.
    smooth_.Light(list);
    flat_.Light(list);
}

// Face winding is left to the caller, which must set it to suit mirrored and unmirrored groups.
void GlFigurePass::Draw(const RenderList& /*list*/, std::size_t group,
                        std::size_t& drawCalls) const {
    for (const auto& [serial, slot] : slots_) {
        const std::size_t count = slot.groups[group].size();
        if (count == 0) continue;
        const GlLitProgram& lit = slot.flat ? flat_ : smooth_;
        lit.program.Use();
        // The shapes share the programs, so each one must put its own table in place before its
        // draw.
        glUniform4fv(slot.flat ? flatParts_ : smoothParts_, static_cast<GLsizei>(slot.table.size()),
                     &slot.table[0][0]);
        glBindVertexArray(slot.vertexArray.Get());
        // glVertexAttribPointer records the buffer bound at the time of the call, so this binding
        // must come before the pointers below.
        glBindBuffer(GL_ARRAY_BUFFER, slot.instances.Get());
        // ES 3.0 has no base instance: point the per-instance attributes at the range instead.
        const std::size_t base = slot.first[group] * sizeof(Instance);
        auto instanceAttribute = [base](GLuint location, GLint size, std::size_t offset) {
            glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<const void*>(base + offset));
        };
        // GL sees a matrix input as separate column vectors, each with its own pointer.
        for (GLuint column = 0; column < 4; ++column)
            instanceAttribute(kClip + column, 4,
                              offsetof(Instance, clip) + column * sizeof(glm::vec4));
        for (GLuint column = 0; column < 3; ++column)
            instanceAttribute(kNormalMatrix + column, 3,
                              offsetof(Instance, normal) + column * sizeof(glm::vec3));
        instanceAttribute(kTint, 4, offsetof(Instance, tint));
        instanceAttribute(kSines, 4, offsetof(Instance, sines));
        instanceAttribute(kCosines, 4, offsetof(Instance, cosines));
        instanceAttribute(kBob, 1, offsetof(Instance, bob));
        glDrawElementsInstanced(GL_TRIANGLES, slot.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(count));
        ++drawCalls;
    }
}

}  // namespace engine
