#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/animation/pose.hpp"
#include "platform/render/mesh_id.hpp"

namespace engine {

// Everything the renderer needs for one frame. Game code refills it every frame; Clear() keeps the
// capacity, so once warm a frame allocates nothing.

struct CameraView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 position{0.0f};
};

struct Lighting {
    // The way the light travels (from the light towards the scene), need not be normalised.
    glm::vec3 direction{-0.4f, -1.0f, -0.5f};
    // Defaults add up to about 1 on faces turned up, so colours show as given there.
    glm::vec3 color{0.75f, 0.72f, 0.66f};
    glm::vec3 ambient{0.38f, 0.4f, 0.48f};
    // Blob shadows: the colour the ground takes under a caster, and how far it goes there (0..1).
    glm::vec3 shadowColor{0.1f, 0.12f, 0.22f};
    float shadowStrength = 0.45f;
};

// Screen-space backdrop: `top` at the top edge of the picture, `horizon` at the bottom edge.
struct SkyGradient {
    glm::vec3 top{0.35f, 0.62f, 0.95f};
    glm::vec3 horizon{0.85f, 0.93f, 1.0f};
};

struct MeshInstance {
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};  // alpha below 1 draws blended after the opaque pass
    MeshId mesh = MeshId::Box;
    bool castsShadow = false;
    float shadowRadius = 0.0f;  // world units, disc on y = 0 under the model's origin
};

class FigureShape;

// A whole posed figure (FigureRenderer): its shape's pieces, placed by the pose, then by `model`.
struct FigureInstance {
    std::shared_ptr<const FigureShape> shape;
    glm::mat4 model{1.0f};  // the figure's root
    Pose pose;
    glm::vec4 tint{1.0f};  // the colour of the shape's tinted pieces
    // The blob shadow, as a mesh instance casts it (none when the radius is 0).
    glm::vec3 shadowOrigin{0.0f};
    float shadowRadius = 0.0f;
    float shadowAlpha = 1.0f;
};

enum class ParticleShape : std::uint8_t { Disc, Square };

struct Particle {
    glm::vec3 position{0.0f};
    float size = 0.1f;  // world units, full width of the camera-facing quad
    glm::vec4 color{1.0f};
    ParticleShape shape = ParticleShape::Disc;
};

// Procedural pictures for interface quads. The quad's colour multiplies the picture.
enum class PictureId : std::uint8_t {
    RoundedRect,  // plain panel or button; corner radius from UiQuad::roundness
    Circle,
    Ring,
    Coin,
    Finger,  // pointing hand, fingertip at the top centre of the rect
    Star,
    RayBurst,
    Heart,
    Skull,
    Speaker,       // a loudspeaker with two sound waves
    SpeakerMuted,  // the loudspeaker with a cross instead of the waves
    Count
};

// Interface rectangles are in pixels of the picture, origin bottom-left.
struct UiRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool operator==(const UiRect&) const = default;
};

struct UiQuad {
    UiRect rect;
    float rotation = 0.0f;  // radians, counter-clockwise about the rect's centre
    glm::vec4 color{1.0f};
    PictureId picture = PictureId::RoundedRect;
    float fill = 1.0f;             // 0..1, only the left part of the rect is drawn (progress bars)
    float roundness = 0.3f;        // RoundedRect only: 0 sharp corners, 1 fully round ends
    glm::vec4 outlineColor{0.0f};  // alpha 0: no outline
    float outlineWidth = 0.0f;     // pixels, inside the picture's edge

    bool operator==(const UiQuad&) const = default;
};

enum class TextAlign : std::uint8_t { Left, Center, Right };

// Text is laid out on one line per '\n', the block centred vertically in the rect.
struct UiText {
    UiRect rect;
    float fontSize = 32.0f;  // pixels, line height
    glm::vec4 color{1.0f};
    TextAlign align = TextAlign::Center;
    glm::vec4 outlineColor{0.0f};  // alpha 0: no outline
    float outlineWidth = 0.0f;     // pixels
    bool shrinkToFit = false;      // scale the text down when it is wider than the rect
    // Bytes of the UTF-8 text in RenderList::textBytes.
    std::uint32_t textOffset = 0;
    std::uint32_t textLength = 0;

    bool operator==(const UiText&) const = default;
};

enum class UiKind : std::uint8_t { Quad, Text };

struct UiEntry {
    UiKind kind;
    std::uint32_t index;  // into RenderList::quads or RenderList::texts

    bool operator==(const UiEntry&) const = default;
};

struct RenderList {
    CameraView camera;
    Lighting light;
    SkyGradient sky;

    std::vector<MeshInstance> meshes;
    std::vector<FigureInstance> figures;
    std::vector<Particle> particles;

    // Interface, drawn after the 3D pass in the order of `ui`.
    std::vector<UiQuad> quads;
    std::vector<UiText> texts;
    std::vector<UiEntry> ui;
    std::string textBytes;

    void Clear() {
        meshes.clear();
        figures.clear();
        particles.clear();
        quads.clear();
        texts.clear();
        ui.clear();
        textBytes.clear();
    }

    void AddQuad(const UiQuad& quad) {
        ui.push_back({UiKind::Quad, static_cast<std::uint32_t>(quads.size())});
        quads.push_back(quad);
    }

    // `text.textOffset` and `textLength` are overwritten.
    void AddText(UiText text, std::string_view utf8) {
        text.textOffset = static_cast<std::uint32_t>(textBytes.size());
        text.textLength = static_cast<std::uint32_t>(utf8.size());
        textBytes.append(utf8);
        ui.push_back({UiKind::Text, static_cast<std::uint32_t>(texts.size())});
        texts.push_back(text);
    }

    std::string_view TextOf(const UiText& text) const {
        return std::string_view(textBytes).substr(text.textOffset, text.textLength);
    }
};

}  // namespace engine
