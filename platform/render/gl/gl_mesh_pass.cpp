/*
 * Draws the list's single meshes by instancing and passes whole figures on to the figure pass.
 * Create uploads each library mesh once into a slot. Every frame Prepare drops what cannot be
 * seen, sorts the rest by mesh and group into one buffer per mesh, and leaves the counts from
 * which DrawGroups finds its ranges. DrawOpaque and DrawTranslucent both read that state, so
 * Prepare must come before them, with the same list.
 */
#include "platform/render/gl/gl_mesh_pass.hpp"

#include <cstddef>

#include "platform/render/clip_box.hpp"
#include "platform/render/shared_corner_mesh.hpp"

namespace engine {
namespace {

// The clip matrix fills locations 2 to 5 and the normal matrix 6 to 8. The numbers repeat the
// shader's layout qualifiers and must change with them.
constexpr GLuint kPosition = 0, kNormal = 1, kClip = 2, kNormalMatrix = 6, kColor = 9;

// The matrices come per instance, made once on the CPU: a software rasteriser shades vertices
// on one thread, many times for each instance. Flat meshes share their corners and take the
// colour of each triangle's last corner (SharedCornerMesh), so a box shades 8 vertices instead
// of 24.
const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aClip;          // view projection * model
layout(location = 6) in mat3 aNormalMatrix;  // model to world for normals
layout(location = 9) in vec4 aColor;
void main() {
    vColor = Lit(aNormalMatrix * aNormal, aColor);
    gl_Position = aClip * vec4(aPosition, 1.0);
}
)";

}  // namespace

// Any program that fails to build ends the whole creation, with the reason in `error`.
std::optional<GlMeshPass> GlMeshPass::Create(const MeshLibrary& meshes, std::string& error) {
    auto flat = GlLitProgram::Build("mesh", kVertexShader, "flat", error);
    if (!flat) return std::nullopt;
    auto smooth = GlLitProgram::Build("mesh", kVertexShader, "smooth", error);
    if (!smooth) return std::nullopt;
    auto figures = GlFigurePass::Create(meshes, error);
    if (!figures) return std::nullopt;
    GlMeshPass pass(std::move(*flat), std::move(*smooth), std::move(*figures));

    for (std::size_t i = 0; i < kMeshIdCount; ++i) {
        // Held in a local because `mesh` below may refer to it until the buffers are filled. A
        // mesh without a shared-corner form is uploaded as the library has it and drawn by the
        // smooth program.
        const std::optional<MeshData> shared =
            SharedCornerMesh(meshes.Mesh(static_cast<MeshId>(i)));
        const MeshData& mesh = shared ? *shared : meshes.Mesh(static_cast<MeshId>(i));
        Slot& slot = pass.slots_[i];
        slot.flat = shared.has_value();
        // The box is in the mesh's own space; Prepare tests it under each instance's clip matrix.
        slot.bounds =
            ClipBox::Around(mesh.vertices, [](const MeshVertex& v) { return v.position; });
        slot.vertexArray = MakeVertexArray();
        slot.vertices = MakeBuffer();
        slot.indices = MakeBuffer();
        slot.indexCount = static_cast<GLsizei>(mesh.indices.size());
        glBindVertexArray(slot.vertexArray.Get());
        glBindBuffer(GL_ARRAY_BUFFER, slot.vertices.Get());
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(kPosition);
        glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(kNormal);
        glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
        // This binding is stored in the vertex array bound above, so DrawRange need not repeat it.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot.indices.Get());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint16_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, slot.instances.Get());
        // These advance once per instance. DrawRange sets their pointers, which differ from group
        // to group.
        for (GLuint location = kClip; location <= kColor; ++location) {
            glEnableVertexAttribArray(location);
            glVertexAttribDivisor(location, 1);
        }
        glEnableVertexAttribArray(kColor);
        glVertexAttribDivisor(kColor, 1);
    }
    glBindVertexArray(0);
    return pass;
}

namespace {

// Which of the four groups an instance goes to; -1 for invisible ones.
int GroupOf(const MeshInstance& instance) {
    // The mesh number is checked first, since Prepare uses it to index slots_. Writing the alpha
    // test as a negated comparison also drops NaN.
    if (static_cast<std::size_t>(instance.mesh) >= kMeshIdCount || !(instance.color.a > 0.0f)) {
        return -1;
    }
    const bool mirrored = glm::determinant(glm::mat3(instance.model)) < 0.0f;
    // An alpha of 0.5 under a mirroring matrix gives 2 + 1 = 3; an alpha of 1 or more without
    // mirroring gives 0.
    return (instance.color.a >= 1.0f ? 0 : 2) + (mirrored ? 1 : 0);
}

}  // namespace

// A counting sort: the first pass counts the visible instances of each mesh and group, the second
// writes each one straight to its final place.
void GlMeshPass::Prepare(const RenderList& list, std::uint64_t frame) {
    for (auto& slot : slots_) slot.counts = {};
    // Instances that can be seen, with their group and clip matrix; the rest leave here.
    visible_.clear();
    const glm::mat4 viewProjection = list.camera.projection * list.camera.view;
    for (const auto& instance : list.meshes) {
        const int group = GroupOf(instance);
        if (group < 0) continue;
        const auto index = static_cast<std::size_t>(instance.mesh);
        const glm::mat4 clip = viewProjection * instance.model;
        // Culled before it is counted, so counts and staged agree and no normal matrix is made for
        // an unseen instance.
        if (slots_[index].bounds.OutsideClip(clip)) continue;
        ++slots_[index].counts[group];
        // Keeps a pointer into the list, which is followed again below and so needs the list
        // unchanged until then.
        visible_.push_back({clip, &instance, group});
    }
    std::array<std::array<std::size_t, 4>, kMeshIdCount> cursors{};
    for (std::size_t i = 0; i < kMeshIdCount; ++i) {
        std::size_t offset = 0;
        // Counts of 3, 1, 2 and 0 give starts of 0, 3, 4 and 6, and room for 6 instances.
        for (std::size_t g = 0; g < 4; ++g) {
            cursors[i][g] = offset;
            offset += slots_[i].counts[g];
        }
        // Resized even to zero, so that a mesh not seen this frame uploads nothing and adds
        // nothing to KeptTriangles.
        slots_[i].staged.resize(offset);
    }
    for (const Visible& v : visible_) {
        const auto index = static_cast<std::size_t>(v.instance->mesh);
        // Each write moves its group's cursor on by one, so instances within a group keep the
        // order of the list.
        slots_[index].staged[cursors[index][v.group]++] = {
            v.clip, NormalMatrix(glm::mat3(v.instance->model)), v.instance->color};
    }
    for (auto& slot : slots_) {
        if (slot.staged.empty()) continue;
        slot.instances.Upload(GL_ARRAY_BUFFER, slot.staged.data(),
                              slot.staged.size() * sizeof(Instance), frame);
    }
    figures_.Prepare(list, frame);
}

// Covers both opaque and translucent instances that passed the culling, plus the figures.
std::size_t GlMeshPass::KeptTriangles() const {
    std::size_t n = 0;
    for (const auto& slot : slots_)
        n += slot.staged.size() * static_cast<std::size_t>(slot.indexCount) / 3;
    return n + figures_.KeptTriangles();
}

// `first` counts instances within the slot's staged buffer, not within a group. The slot's flat
// flag chooses the program that suits the form of its mesh.
void GlMeshPass::DrawRange(const Slot& slot, std::size_t first, std::size_t count) const {
    if (count == 0) return;
    (slot.flat ? flat_ : smooth_).program.Use();
    glBindVertexArray(slot.vertexArray.Get());
    glBindBuffer(GL_ARRAY_BUFFER, slot.instances.Get());
    // ES 3.0 has no base instance: point the per-instance attributes at the range instead.
    const std::size_t base = first * sizeof(Instance);
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(kClip + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(base + offsetof(Instance, clip) +
                                                            column * sizeof(glm::vec4)));
    }
    for (GLuint column = 0; column < 3; ++column) {
        glVertexAttribPointer(kNormalMatrix + column, 3, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(base + offsetof(Instance, normal) +
                                                            column * sizeof(glm::vec3)));
    }
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(base + offsetof(Instance, color)));
    glDrawElementsInstanced(GL_TRIANGLES, slot.indexCount, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(count));
    ++drawCalls_;
}

// Draws two neighbouring groups, the unmirrored one and then the mirrored, so `firstGroup` has to
// be the even one of a pair.
void GlMeshPass::DrawGroups(const RenderList& list, std::size_t firstGroup) const {
    smooth_.Light(list);
    flat_.Light(list);
    figures_.Light(list);
    // Meshes wind counter-clockwise seen from outside; a camera of the other handedness (or a
    // mirroring model matrix) turns that clockwise on screen.
    const bool cameraFlips = glm::determinant(list.camera.projection * list.camera.view) > 0.0f;
    // Opaque figures go first, the nearest first: the ground and the crowd behind them then
    // fail the depth test before they are shaded.
    const bool figuresFirst = firstGroup == kOpaque;
    for (std::size_t mirrored = 0; mirrored < 2; ++mirrored) {
        // Two flips cancel: a mirrored instance under a flipping camera is counter-clockwise
        // again. A usual GL projection with a rigid view has a negative determinant and does not
        // flip.
        glFrontFace((cameraFlips != (mirrored == 1)) ? GL_CW : GL_CCW);
        if (figuresFirst) figures_.Draw(list, firstGroup + mirrored, drawCalls_);
        for (const auto& slot : slots_) {
            std::size_t first = 0;
            // Adds up the groups before this one, which gives the same start that Prepare's
            // cursors had.
            for (std::size_t g = 0; g < firstGroup + mirrored; ++g) first += slot.counts[g];
            DrawRange(slot, first, slot.counts[firstGroup + mirrored]);
        }
        // Translucent figures come after the translucent meshes of the same winding.
        if (!figuresFirst) figures_.Draw(list, firstGroup + mirrored, drawCalls_);
    }
    // Back to GL's default winding for whatever is drawn next.
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
}

void GlMeshPass::DrawOpaque(const RenderList& list) const {
    // The count starts again here and DrawTranslucent adds to it, so the opaque pass must come
    // first in a frame.
    drawCalls_ = 0;
    DrawGroups(list, kOpaque);
}

void GlMeshPass::DrawTranslucent(const RenderList& list) const {
    // Sets no blending or depth state; that is up to the caller.
    DrawGroups(list, kTranslucent);
}

}  // namespace engine
