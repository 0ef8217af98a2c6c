#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/gl/font_atlas.hpp"
#include "platform/render/gl/gl_instanced_quad.hpp"
#include "platform/render/gl/gl_layer.hpp"
#include "platform/render/gl/gl_program.hpp"
#include "platform/render/gl/text_layout.hpp"
#include "platform/render/interface_snapshot.hpp"
#include "platform/render/layer_tiles.hpp"
#include "platform/render/render_list.hpp"

namespace engine {

// Interface quads and text, instanced: glyphs are quads too, so the list's order is kept. Pictures
// are drawn procedurally by the fragment shader; glyphs and plain shapes by a cheaper program
// than the other pictures, one draw per run of instances that share a program.
//
// An interface that stays the same is drawn once into a layer (premultiplied, so copying it over
// the picture blends as drawing it there would) and copied each frame where it has anything. A
// frame whose interface changed draws it directly: a moving or pulsing one would otherwise be
// drawn twice a frame; the first frame it holds still fills the layer.
class GlUiPass {
public:
    enum class Path { Direct, Redraw, Kept };

    static std::optional<GlUiPass> Create(std::string& error);

    void Prepare(const RenderList& list, std::uint64_t frame, int pictureWidth, int pictureHeight);
    // Fills the layer when this frame calls for it. Before the picture is bound: a tiled GPU would
    // otherwise store the half-drawn picture and load it again.
    void DrawLayer() const;
    // Over the bound picture: the interface itself, or its layer.
    void Draw(int pictureWidth, int pictureHeight) const;

    Path LastPath() const { return path_; }
    const FontAtlas& Font() const { return font_; }

private:
    struct Instance {
        glm::vec4 rect;    // centre x, y, half width, half height; pixels
        glm::vec4 params;  // rotation, picture, fill, roundness | 0, glyph, distance scale, outline
        glm::vec4 color;
        glm::vec4 outlineColor;
        glm::vec4 extra;  // quads: outline width | glyphs: atlas u0, v0, u1, v1
    };

    struct Run {
        std::size_t first = 0, count = 0;
        bool full = false;
    };

    GlUiPass(GlProgram plain, GlProgram full, GlProgram copy, FontAtlas font);
    // Starts a run when the next instance needs the other program.
    void Stage(bool full);
    void AddQuad(const UiQuad& quad);
    void AddText(const UiText& text, std::string_view utf8);
    void StageAll(const RenderList& list);
    // The instances as the vertex shader places them, onto `tiles_`.
    void CoverStaged(int pictureWidth, int pictureHeight);
    void DrawRuns(int pictureWidth, int pictureHeight) const;

    GlProgram plain_;
    GlProgram full_;
    GlProgram copy_;  // the layer over the picture, one quad per span of tiles
    FontAtlas font_;
    GlTexture fontTexture_;
    GlInstancedQuad quad_;
    std::vector<Instance> staged_;
    std::vector<Run> runs_;
    std::vector<GlyphQuad> glyphs_;

    InterfaceSnapshot snapshot_;
    GlLayer layer_;
    bool layerFilled_ = false;   // holds the interface the snapshot has
    bool layerRefused_ = false;  // the driver could not make one: always direct
    Path path_ = Path::Direct;
    int layerWidth_ = 0, layerHeight_ = 0;
    LayerTiles tiles_;
    GlInstancedQuad spans_;
    std::size_t spanCount_ = 0;
};

}  // namespace engine
