/*
 * Draws the interface, the quads and text of a RenderList, as instanced quads in list order.
 * Prepare comes first in a frame and picks a path: a changed interface is staged, uploaded and
 * drawn straight onto the picture, while one that repeats is drawn into a transparent layer, whose
 * covered spans later frames only copy. DrawLayer fills that layer when the path asks for it,
 * before the picture is bound, and Draw goes last. The staged instances, the runs that split them
 * by program and the chosen path carry over between these calls.
 */
#include "platform/render/gl/gl_ui_pass.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>

#include "platform/render/gl/embedded_font.hpp"

namespace engine {
namespace {

constexpr float kFontBakeSize = 48.0f;
constexpr float kGlyphPicture = 100.0f;  // beyond PictureId, marks glyph instances
// Pictures from this one on need the full program.
constexpr auto kFirstFullPicture = static_cast<std::size_t>(PictureId::Coin);

// aRect is a centre and half-extents in pixels, and aParams holds rotation, picture number, fill
// and roundness; for glyphs the last two are distance scale and outline width instead. Pixel 0
// maps to -1 and the picture's size to 1, so x = 200 in a picture 800 wide becomes -0.5. Glyphs
// are told apart by a threshold of 99.5, half a step below their marker of 100.
const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aRect;
layout(location = 2) in vec4 aParams;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aOutlineColor;
layout(location = 5) in vec4 aExtra;
uniform vec2 uPictureSize;
out vec2 vLocal;
out vec2 vTexCoord;
flat out vec4 vRect;
flat out vec4 vParams;
flat out vec4 vColor;
flat out vec4 vOutlineColor;
flat out vec4 vExtra;
void main() {
    bool glyph = aParams.y > 99.5;
    // Pictures get a pixel of margin for their antialiased edge; glyphs carry their own padding.
    vec2 local = aCorner * (aRect.zw + (glyph ? 0.0 : 1.0));
    float c = cos(aParams.x), s = sin(aParams.x);
    vec2 pixel = aRect.xy + vec2(c * local.x - s * local.y, s * local.x + c * local.y);
    gl_Position = vec4(pixel / uPictureSize * 2.0 - 1.0, 0.0, 1.0);
    vLocal = local;
    vTexCoord = mix(aExtra.xy, aExtra.zw, aCorner * 0.5 + 0.5);
    vRect = aRect;
    vParams = aParams;
    vColor = aColor;
    vOutlineColor = aOutlineColor;
    vExtra = aExtra;
}
)";

// After the version line: the plain program draws glyphs, panels, circles and rings; the full one
// defines ALL_PICTURES. A software rasteriser pays for every branch a shader has, taken or not,
// so the many-shaped one covers only the few small quads that need it.
const char* kFragmentShader = R"(
precision highp float;
in vec2 vLocal;
in vec2 vTexCoord;
flat in vec4 vRect;
flat in vec4 vParams;
flat in vec4 vColor;
flat in vec4 vOutlineColor;
flat in vec4 vExtra;
uniform sampler2D uFont;
out vec4 oColor;

// Signed distances, negative inside. Shapes live in a square where the rect's shorter side
// spans -1..1.
float Box(vec2 p, vec2 b, float r) {
    vec2 q = abs(p) - b + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float Capsule(vec2 p, vec2 a, vec2 b, float r) {
    vec2 pa = p - a, ba = b - a;
    float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
    return length(pa - ba * h) - r;
}
float Star(vec2 p, float outer, float inner) {
    const float sector = 0.62831853;  // pi / 5
    float a = mod(atan(p.x, p.y) + sector, 2.0 * sector) - sector;
    vec2 q = length(p) * vec2(abs(sin(a)), cos(a));
    vec2 tip = vec2(0.0, outer);
    vec2 e = inner * vec2(sin(sector), cos(sector)) - tip;
    vec2 w = q - tip;
    float h = clamp(dot(w, e) / dot(e, e), 0.0, 1.0);
    float d = length(w - e * h);
    return (e.x * w.y - e.y * w.x) < 0.0 ? -d : d;
}
float Heart(vec2 p) {
    p.y += 0.08;
    const float side = 1.1;
    vec2 q = mat2(0.70710678, 0.70710678, -0.70710678, 0.70710678) * p;
    float d = Box(q, vec2(side * 0.5), 0.0);
    return min(d, length(vec2(abs(p.x), p.y) - vec2(side * 0.35355)) - side * 0.5);
}
float Skull(vec2 p) {
    p.y -= 0.05;
    float d = min(length(p - vec2(0.0, 0.18)) - 0.72, Box(p - vec2(0.0, -0.48), vec2(0.42, 0.32), 0.14));
    d = max(d, -(length(vec2(abs(p.x), p.y) - vec2(0.3, 0.1)) - 0.19));
    d = max(d, -(length(p - vec2(0.0, -0.22)) - 0.08));
    float gap = min(abs(p.x), abs(abs(p.x) - 0.15));
    return max(d, -Box(vec2(gap, p.y + 0.7), vec2(0.025, 0.11), 0.0));
}
float Speaker(vec2 p) {
    p.x += 0.35;
    float box = Box(p - vec2(-0.28, 0.0), vec2(0.2, 0.24), 0.05);
    // The cone widens to the right: a wedge cut to its two ends.
    float cone = max(abs(p.y) - (0.24 + (p.x + 0.08) * 0.9), max(p.x - 0.38, -0.08 - p.x)) * 0.74;
    return min(box, cone);
}
float SpeakerWaves(vec2 p) {
    vec2 q = p - vec2(0.08, 0.0);
    float near = abs(length(q) - 0.42) - 0.07;
    float far = abs(length(q) - 0.72) - 0.07;
    return max(min(near, far), abs(q.y) - q.x * 0.95);
}
float SpeakerCross(vec2 p) {
    vec2 q = p - vec2(0.52, 0.0);
    return min(Capsule(q, vec2(-0.22, -0.22), vec2(0.22, 0.22), 0.08),
               Capsule(q, vec2(-0.22, 0.22), vec2(0.22, -0.22), 0.08));
}
float Finger(vec2 p) {
    float finger = Capsule(p, vec2(0.0, -0.2), vec2(0.0, 0.72), 0.2);
    float fist = Box(p - vec2(0.14, -0.5), vec2(0.44, 0.38), 0.22);
    float thumb = Capsule(p, vec2(-0.36, -0.42), vec2(-0.5, -0.12), 0.15);
    return min(min(finger, fist), thumb);
}
float FingerCreases(vec2 p) {
    float d = Capsule(p, vec2(0.22, -0.32), vec2(0.5, -0.32), 0.025);
    return min(d, Capsule(p, vec2(0.22, -0.6), vec2(0.5, -0.6), 0.025));
}
float DollarArc(vec2 a) {
    const float radius = 0.2, width = 0.075;
    float angle = atan(a.y, a.x);
    if (angle > -1.5707963 && angle < 0.35) {
        // The gap of the S: round caps at both ends of the arc.
        vec2 end1 = radius * vec2(cos(0.35), sin(0.35));
        vec2 end2 = vec2(0.0, -radius);
        return min(length(a - end1), length(a - end2)) - width;
    }
    return abs(length(a) - radius) - width;
}
float Dollar(vec2 p) {
    float upper = DollarArc(p - vec2(0.0, 0.2));
    float lower = DollarArc(vec2(0.0, -0.2) - p);
    return min(min(upper, lower), Box(p, vec2(0.045, 0.56), 0.0));
}

void main() {
    float picture = vParams.y;
    vec2 halfSize = vRect.zw;
    if (picture > 99.5) {
        float value = texture(uFont, vTexCoord).r;
        float d = (0.50196 - value) * vParams.z;  // pixels, negative inside
        float fill = clamp(0.5 - d, 0.0, 1.0);
        vec4 color = vColor;
        float coverage = fill;
        if (vParams.w > 0.0 && vOutlineColor.a > 0.0) {
            coverage = clamp(0.5 - (d - vParams.w), 0.0, 1.0);
            color = mix(vOutlineColor, vColor, fill);
        }
        if (coverage <= 0.0) discard;
        oColor = vec4(color.rgb, color.a * coverage);
        return;
    }

    float m = min(halfSize.x, halfSize.y);
    vec2 p = vLocal / m;
    float pixel = 1.0 / m;  // one pixel in shape units
    vec4 base = vec4(1.0);
    float d;       // pixels, negative inside
    float detail = 1e3;  // shape units, distance to marks drawn in the outline colour
    if (picture < 0.5) {
        d = Box(vLocal, halfSize, clamp(vParams.w, 0.0, 1.0) * m);
    } else if (picture < 1.5) {
        d = (length(p) - 1.0) * m;
    } else if (picture < 2.5) {
        d = (abs(length(p) - 0.82) - 0.18) * m;
    }
#ifdef ALL_PICTURES
    else if (picture < 3.5) {
        float r = length(p);
        d = (r - 1.0) * m;
        vec3 rim = vec3(0.86, 0.52, 0.08);
        vec3 face = mix(vec3(1.0, 0.72, 0.12), vec3(1.0, 0.88, 0.35), clamp(p.y * 0.5 + 0.5, 0.0, 1.0));
        vec3 mark = vec3(0.8, 0.46, 0.04);
        vec3 color = mix(rim, face, clamp((0.8 - r) / pixel + 0.5, 0.0, 1.0));
        color = mix(color, mark, clamp(0.5 - Dollar(p / 0.8) * 0.8 / pixel, 0.0, 1.0));
        base = vec4(color, 1.0);
    } else if (picture < 4.5) {
        d = Finger(p) * m;
        detail = FingerCreases(p);
    } else if (picture < 5.5) {
        d = Star(p - vec2(0.0, -0.095), 1.0, 0.46) * m;
    } else if (picture < 6.5) {
        const float rays = 12.0;
        float r = length(p);
        float f = fract(atan(p.y, p.x) / 6.2831853 * rays);
        float wedge = (abs(f - 0.5) - 0.25) * 6.2831853 / rays * r;
        d = max(wedge, r - 1.0) * m;
        base.a = 1.0 - smoothstep(0.15, 1.0, r);
    } else if (picture < 7.5) {
        d = Heart(p) * m;
    } else if (picture < 8.5) {
        d = Skull(p) * m;
    } else if (picture < 9.5) {
        d = min(Speaker(p), SpeakerWaves(p)) * m;
    } else {
        d = min(Speaker(p), SpeakerCross(p)) * m;
    }
#else
    else {
        d = 1e3;  // drawn by the full program
    }
#endif

    float coverage = clamp(0.5 - d, 0.0, 1.0);
    // Horizontal fill: only the left part of the rect, in the rect's own frame.
    float fillEdge = -halfSize.x + 2.0 * halfSize.x * clamp(vParams.z, 0.0, 1.0);
    coverage *= clamp(fillEdge - vLocal.x + 0.5, 0.0, 1.0);
    if (coverage <= 0.0) discard;
    vec4 color = base * vColor;
    float outline = vExtra.x;
    if (vOutlineColor.a > 0.0) {
        if (outline > 0.0) color = mix(vOutlineColor, color, clamp(0.5 - (d + outline), 0.0, 1.0));
        color = mix(color, vOutlineColor, clamp(0.5 - detail / pixel, 0.0, 1.0));
    }
    oColor = vec4(color.rgb, color.a * coverage);
}
)";

// The layer over the picture: whole pixels of a span, each taken from the same pixel of the
// layer. Its colours are premultiplied, so it blends with (one, one - alpha).
const char* kCopyVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aSpan;  // min x, min y, max x, max y; pixels
uniform vec2 uPictureSize;
void main() {
    vec2 pixel = mix(aSpan.xy, aSpan.zw, aCorner * 0.5 + 0.5);
    gl_Position = vec4(pixel / uPictureSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Reads the texel at the fragment's own pixel without filtering, so the layer must have the
// picture's size.
const char* kCopyFragmentShader = R"(#version 300 es
precision highp float;
uniform highp sampler2D uLayer;
out vec4 oColor;
void main() { oColor = texelFetch(uLayer, ivec2(gl_FragCoord.xy), 0); }
)";

}  // namespace

// The attributes are listed in the order of the vertex shader's locations 1 to 5, location 0 being
// the quad's corner. A new field in Instance needs its entry here and its input in the shader
// together.
GlUiPass::GlUiPass(GlProgram plain, GlProgram full, GlProgram copy, FontAtlas font)
    : plain_(std::move(plain)),
      full_(std::move(full)),
      copy_(std::move(copy)),
      font_(std::move(font)),
      quad_(sizeof(Instance), {{4, offsetof(Instance, rect)},
                               {4, offsetof(Instance, params)},
                               {4, offsetof(Instance, color)},
                               {4, offsetof(Instance, outlineColor)},
                               {4, offsetof(Instance, extra)}}),
      spans_(sizeof(glm::vec4), {{4, 0}}) {}

std::optional<GlUiPass> GlUiPass::Create(std::string& error) {
    auto font = FontAtlas::Build(EmbeddedFont(), kFontBakeSize, error);
    if (!font) return std::nullopt;
    // The version directive has to come first in a GLSL ES source, so the shared text leaves it
    // out and the define is slipped in between.
    const std::string plainSource = std::string("#version 300 es\n") + kFragmentShader;
    const std::string fullSource =
        std::string("#version 300 es\n#define ALL_PICTURES\n") + kFragmentShader;
    auto plain = GlProgram::Build("interface", kVertexShader, plainSource.c_str(), error);
    if (!plain) return std::nullopt;
    auto full = GlProgram::Build("interface pictures", kVertexShader, fullSource.c_str(), error);
    if (!full) return std::nullopt;
    auto copy = GlProgram::Build("interface layer", kCopyVertexShader, kCopyFragmentShader, error);
    if (!copy) return std::nullopt;
    GlUiPass pass(std::move(*plain), std::move(*full), std::move(*copy), std::move(*font));
    // Both programs sample the font from texture unit 0. The setting stays with the program, so
    // drawing only has to bind the texture there.
    for (const GlProgram* program : {&pass.plain_, &pass.full_}) {
        program->Use();
        glUniform1i(program->Uniform("uFont"), 0);
    }
    pass.copy_.Use();
    glUniform1i(pass.copy_.Uniform("uLayer"), 0);
    glUseProgram(0);

    pass.fontTexture_ = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, pass.fontTexture_.Get());
    // Rows hold one byte per pixel and are packed tightly. Under the default alignment of 4, an
    // atlas 510 wide would be read as 512 bytes a row and come out slanted.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, pass.font_.Width(), pass.font_.Height(), 0, GL_RED,
                 GL_UNSIGNED_BYTE, pass.font_.Pixels().data());
    // The default minifying filter expects mipmaps, and only level 0 is uploaded, so without this
    // the texture would be incomplete. Linear filtering also blends the distances between texels,
    // which keeps scaled glyph edges smooth.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);

    return pass;
}

void GlUiPass::AddQuad(const UiQuad& quad) {
    const float halfWidth = quad.rect.width * 0.5f, halfHeight = quad.rect.height * 0.5f;
    // Dropping empty rectangles also protects the fragment shader, which divides by the shorter
    // half-extent.
    if (halfWidth <= 0.0f || halfHeight <= 0.0f || quad.color.a <= 0.0f || quad.fill <= 0.0f)
        return;
    const auto picture = static_cast<std::size_t>(quad.picture);
    if (picture >= static_cast<std::size_t>(PictureId::Count)) return;
    // Has to come before the push, because a new run records the current number of staged
    // instances as its first.
    Stage(picture >= kFirstFullPicture);
    // Turns a corner and size into a centre and half-extents: x = 10 with width 40 becomes centre
    // 30 and half-width 20. Rotation is therefore about the middle of the quad.
    staged_.push_back({{quad.rect.x + halfWidth, quad.rect.y + halfHeight, halfWidth, halfHeight},
                       {quad.rotation, static_cast<float>(picture), quad.fill, quad.roundness},
                       quad.color,
                       quad.outlineColor,
                       {std::max(quad.outlineWidth, 0.0f), 0.0f, 0.0f, 0.0f}});
}

// Text is skipped only when both colours are transparent, since an outline can show around an
// invisible fill. The glyph list is a member cleared for each text, so its storage is reused.
void GlUiPass::AddText(const UiText& text, std::string_view utf8) {
    if (text.color.a <= 0.0f && text.outlineColor.a <= 0.0f) return;
    glyphs_.clear();
    const float scale = TextLayout::Layout(font_, utf8, text, glyphs_);
    if (scale <= 0.0f) return;
    // Distance-field units to screen pixels; the outline cannot reach past the baked padding.
    const float distanceScale = scale * font_.DistanceRange() * 255.0f / 128.0f;
    // With a distance range of 8 and a scale of 0.5, the distance scale is about 7.97, so a texel
    // of 0 lies 0.50196 * 7.97, or 4 pixels, outside the edge, and the outline is held to 3.5. The
    // range must be at least 1, or the clamp's limits would cross.
    const float outline =
        std::clamp(text.outlineWidth, 0.0f, (font_.DistanceRange() - 1.0f) * scale);
    // Text that lays out to no glyphs must not open a run, which would stay empty and split its
    // neighbours. Glyphs are in the plain program.
    if (!glyphs_.empty()) Stage(false);
    for (const auto& g : glyphs_) {
        const float halfWidth = (g.x1 - g.x0) * 0.5f, halfHeight = (g.y1 - g.y0) * 0.5f;
        staged_.push_back({{g.x0 + halfWidth, g.y0 + halfHeight, halfWidth, halfHeight},
                           {0.0f, kGlyphPicture, distanceScale, outline},
                           text.color,
                           text.outlineColor,
                           {g.u0, g.v0, g.u1, g.v1}});
    }
}

// Starts a run only when the program changes, so neighbours share a draw and the list order still
// decides what lies on top. A panel, its text, a coin and more text make three runs: plain, full,
// plain. The count stays 0 until StageAll fills it in.
void GlUiPass::Stage(bool full) {
    if (runs_.empty() || runs_.back().full != full) runs_.push_back({staged_.size(), 0, full});
}

// An interface that changes and then holds still goes through the paths in turn: Direct in the
// first frame, Redraw in the second, Kept from the third on. One that changes in every frame stays
// on Direct and does not pay for a layer it could not reuse.
void GlUiPass::Prepare(const RenderList& list, std::uint64_t frame, int pictureWidth,
                       int pictureHeight) {
    // Take stands first so that it runs even after the layer was refused. From then on this branch
    // is taken whatever it returns, and the interface is staged afresh.
    if (snapshot_.Take(list, pictureWidth, pictureHeight) || layerRefused_) {
        layerFilled_ = false;
        path_ = Path::Direct;
        StageAll(list);
        quad_.Upload(staged_.data(), staged_.size(), frame);
        return;
    }
    if (layerFilled_) {
        path_ = Path::Kept;
        return;
    }
    // The same interface as last frame: its instances are staged and uploaded already.
    std::string error;
    if (!layer_.Resize(pictureWidth, pictureHeight, error)) {
        std::fprintf(stderr, "renderer: %s; drawing the interface every frame\n", error.c_str());
        // Later frames stop at the first branch, so the resize is not retried and the message
        // appears once. This frame can still draw directly from the instances uploaded before.
        layerRefused_ = true;
        path_ = Path::Direct;
        return;
    }
    path_ = Path::Redraw;
    // Set before anything is drawn into the layer, so DrawLayer has to follow in this same frame;
    // otherwise the next one would take the Kept path and copy a layer without the interface in
    // it.
    layerFilled_ = true;
    layerWidth_ = pictureWidth;
    layerHeight_ = pictureHeight;
    CoverStaged(pictureWidth, pictureHeight);
    const std::vector<glm::vec4>& spans = tiles_.Spans();
    // The count and the uploaded spans outlive this frame: Kept frames draw with them without
    // working out the cover again.
    spanCount_ = spans.size();

    spans_.Upload(spans.data(), spans.size(), frame);
}

// Entries of list.ui are staged in their order, which becomes the drawing order. Those whose index
// or text range falls outside the list's arrays are skipped rather than read.
void GlUiPass::StageAll(const RenderList& list) {
    staged_.clear();
    runs_.clear();
    for (const auto& entry : list.ui) {
        if (entry.kind == UiKind::Quad) {
            if (entry.index < list.quads.size()) AddQuad(list.quads[entry.index]);
        } else if (entry.index < list.texts.size()) {
            const UiText& text = list.texts[entry.index];
            // The offset is widened before the length is added, so the sum is not formed in a
            // narrower type where it could wrap and pass the test.
            if (static_cast<std::size_t>(text.textOffset) + text.textLength <=
                list.textBytes.size()) {
                AddText(text, list.TextOf(text));
            }
        }
    }
    // A run ends where the next begins, so the counts can only be filled in once staging is done.
    // Runs starting at 0, 5 and 6 with 9 instances staged get counts of 5, 1 and 3.
    for (std::size_t i = 0; i < runs_.size(); ++i)
        runs_[i].count =
            (i + 1 < runs_.size() ? runs_[i + 1].first : staged_.size()) - runs_[i].first;
}

// Marks the tiles under the bounding box of each staged instance. The cover may be larger than
// what is drawn but must not be smaller, because layer pixels outside the spans are not copied to
// the picture.
void GlUiPass::CoverStaged(int pictureWidth, int pictureHeight) {
    tiles_.Reset(pictureWidth, pictureHeight);
    for (const Instance& instance : staged_) {
        // As the vertex shader grows and turns the quad, and a pixel more for where the
        // rasteriser rounds its edges.
        const float margin = instance.params.y > kGlyphPicture - 0.5f ? 0.0f : 1.0f;
        // A quad with half-extents 10 by 5 grows to 11 by 6 with its margin. A quarter turn swaps
        // that to 6 by 11, and the extra pixel makes the reach 7 by 12. Taking the absolute sine
        // and cosine makes the box hold all four corners at whatever angle.
        const glm::vec2 half = glm::vec2(instance.rect.z, instance.rect.w) + margin;
        const float c = std::abs(std::cos(instance.params.x));
        const float s = std::abs(std::sin(instance.params.x));
        const glm::vec2 reach = glm::vec2(c * half.x + s * half.y, s * half.x + c * half.y) + 1.0f;
        const glm::vec2 centre(instance.rect.x, instance.rect.y);
        tiles_.Cover(centre - reach, centre + reach);
    }
}

// Does nothing unless Prepare chose Redraw. It ends with framebuffer 0 bound, so the picture has
// to be bound after it.
void GlUiPass::DrawLayer() const {
    if (path_ != Path::Redraw) return;
    layer_.Bind();
    // glClear obeys the colour mask, so alpha must be writable before the clear or old alpha would
    // survive in the layer.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // Colour as drawn over the picture, times alpha; alpha as the picture's would go.
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Half-transparent white over the empty layer stores colour 0.5 and alpha 0.5, which the copy
    // then blends to the same result as drawing it directly. With the source alpha as factor for
    // alpha too, 0.25 would be stored and too much of the picture would show through.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    DrawRuns(layerWidth_, layerHeight_);
    glDisable(GL_BLEND);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Only the Direct path draws the instances here; Redraw and Kept both copy from the layer. Colour
// and alpha masks are left as the caller set them.
void GlUiPass::Draw(int pictureWidth, int pictureHeight) const {
    if (path_ == Path::Direct) {
        glEnable(GL_BLEND);
        glBlendEquation(GL_FUNC_ADD);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        DrawRuns(pictureWidth, pictureHeight);
        return;
    }
    // No spans means the interface covers nothing, so the GL state is left untouched.
    if (spanCount_ == 0) return;
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    // The layer holds blended results, so a pixel must be copied once: covered by two spans, a
    // translucent one would be blended over the picture twice.
    glBindTexture(GL_TEXTURE_2D, layer_.Texture());
    copy_.Use();
    glUniform2f(copy_.Uniform("uPictureSize"), static_cast<float>(pictureWidth),
                static_cast<float>(pictureHeight));
    spans_.Draw(spanCount_);
}

// Blending is the caller's to set, since the layer and the picture need different alpha factors.
// The rest of the state is set here, with depth off so that list order alone decides what is on
// top.
void GlUiPass::DrawRuns(int pictureWidth, int pictureHeight) const {
    if (staged_.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, fontTexture_.Get());
    for (const Run& run : runs_) {
        const GlProgram& program = run.full ? full_ : plain_;
        program.Use();
        // Uniforms belong to a program, so the size is set for whichever one the run uses. It is
        // the size of the target being drawn into, layer or picture.
        glUniform2f(program.Uniform("uPictureSize"), static_cast<float>(pictureWidth),
                    static_cast<float>(pictureHeight));
        quad_.DrawRange(run.first, run.count);
    }
}

}  // namespace engine
