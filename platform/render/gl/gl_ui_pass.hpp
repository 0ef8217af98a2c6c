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

// Interface quads and text in one instanced draw: glyphs are quads too, so the list's order is
// kept without switching programs. Pictures are drawn procedurally by the fragment shader.
class GlUiPass {
public:
    static std::optional<GlUiPass> Create(std::string& error);

    void Prepare(const RenderList& list);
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

    GlUiPass(GlProgram program, FontAtlas font);
    void AddQuad(const UiQuad& quad);
    void AddText(const UiText& text, std::string_view utf8);

    GlProgram program_;
    FontAtlas font_;
    GlTexture fontTexture_;
    GLint pictureSize_ = -1, fontSampler_ = -1;
    GlInstancedQuad quad_;
    std::vector<Instance> staged_;
    std::vector<GlyphQuad> glyphs_;
};

}  // namespace engine
