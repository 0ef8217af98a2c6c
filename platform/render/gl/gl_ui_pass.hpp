#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/gl/font_atlas.hpp"
#include "platform/render/gl/gl_instanced_quad.hpp"
#include "platform/render/gl/gl_program.hpp"
#include "platform/render/gl/text_layout.hpp"
#include "platform/render/render_list.hpp"

namespace engine {

// Interface quads and text, instanced: glyphs are quads too, so the list's order is kept. Pictures
// are drawn procedurally by the fragment shader; glyphs and plain shapes by a cheaper program
// than the other pictures, one draw per run of instances that share a program.
class GlUiPass {
public:
    static std::optional<GlUiPass> Create(std::string& error);

    void Prepare(const RenderList& list, std::uint64_t frame);
    void Draw(int pictureWidth, int pictureHeight) const;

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

    GlUiPass(GlProgram plain, GlProgram full, FontAtlas font);
    // Starts a run when the next instance needs the other program.
    void Stage(bool full);
    void AddQuad(const UiQuad& quad);
    void AddText(const UiText& text, std::string_view utf8);

    GlProgram plain_;
    GlProgram full_;
    FontAtlas font_;
    GlTexture fontTexture_;
    GlInstancedQuad quad_;
    std::vector<Instance> staged_;
    std::vector<Run> runs_;
    std::vector<GlyphQuad> glyphs_;
};

}  // namespace engine
