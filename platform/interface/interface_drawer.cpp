/*
 * Turns canvases and immediate labels into quads and text items, added to the render list from
 * back to front. Draw runs the components' own pass first, then adds world-space canvases through
 * the main camera's matrix, screen-space canvases with the identity, and the immediate labels.
 * DrawCanvas walks one canvas, while AddImage and AddLabel reduce matrix and node to a pixel rect,
 * a scale and, for images, an angle.
 */
#include "platform/interface/interface_drawer.hpp"

#include <cmath>
#include <optional>

#include "platform/core/scene.hpp"
#include "platform/interface/event_system.hpp"
#include "platform/interface/immediate_gui.hpp"
#include "platform/interface/interface_image.hpp"
#include "platform/interface/interface_walk.hpp"
#include "platform/interface/text_label.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/render_list.hpp"

namespace engine {
namespace {

UiRect ToUi(const Rect& r) {
    return {r.min.x, r.min.y, r.Width(), r.Height()};
}

glm::vec4 Faded(glm::vec4 color, float alpha) {
    return {glm::vec3(color), color.a * alpha};
}

// `toScreen` takes the canvas's world to screen pixels.
void AddImage(const InterfaceImage& image, const InterfaceNode& node, const glm::mat4& toScreen,
              RenderList& list) {
    const glm::vec4 color = Faded(image.Color(), node.effect.alpha);
    // The outline is left out as well, even an opaque one, since the test looks at the main
    // colour.
    if (color.a <= 0 || image.FillAmount() <= 0) return;
    // The quad is the rect before rotation, centred where the rect's centre lands on screen.
    const glm::mat4 m = toScreen * node.object.GetTransform().LocalToWorld();
    // These columns show where one local unit along x and y lands in pixels, so their lengths are
    // the scales. A 100 x 50 element scaled by 1.5 and turned 90 degrees has axisX (0, 1.5): its
    // rect stays 150 x 75 about the centre, and the angle of pi/2 goes into rotation.
    const glm::vec2 axisX(m[0]), axisY(m[1]);
    const float scaleX = glm::length(axisX), scaleY = glm::length(axisY);
    const glm::vec2 size = node.localRect.Size() * glm::vec2(scaleX, scaleY);
    const glm::vec2 centre(m * glm::vec4(node.localRect.Center(), 0, 1));
    UiQuad quad;
    quad.rect = ToUi(Rect::FromPositionSize(centre - size * 0.5f, size));
    quad.rotation = std::atan2(axisX.y, axisX.x);
    quad.color = color;
    quad.picture = image.Picture();
    quad.fill = image.FillAmount();
    quad.roundness = image.Roundness();
    quad.outlineColor = Faded(image.OutlineColor(), node.effect.alpha);
    quad.outlineWidth = image.OutlineWidth() * scaleY;
    list.AddQuad(quad);
}

void AddLabel(const TextLabel& label, const InterfaceNode& node, const glm::mat4& toScreen,
              RenderList& list) {
    const glm::vec4 color = Faded(label.Color(), node.effect.alpha);
    if (color.a <= 0 || label.Text().empty()) return;
    const glm::mat4 m = toScreen * node.object.GetTransform().LocalToWorld();
    // Font size and outline follow the y scale: size 40 at scale 1.5 gives 60 pixels.
    const float scale = glm::length(glm::vec2(m[1]));
    UiText text;
    // The text item gets no angle, so a turned label is given the upright box around its turned
    // rect.
    text.rect = ToUi(InterfaceRect::ScreenBounds(m, node.localRect));
    text.fontSize = label.FontSize() * scale;
    text.color = color;
    text.align = label.Align();
    text.outlineColor = Faded(label.OutlineColor(), node.effect.alpha);
    text.outlineWidth = label.OutlineWidth() * scale;
    text.shrinkToFit = label.ShrinkToFit();
    list.AddText(text, label.Text());
}

}  // namespace

void InterfaceDrawer::DrawCanvas(Canvas& canvas, const glm::mat4& toScreen, RenderList& list) {
    // Settles size and scale before the walk reads rects and matrices, as the screen may have
    // changed since the input step.
    canvas.Refresh();
    WalkInterface(canvas, [&](const InterfaceNode& node) {
        if (!node.hasGraphic || !node.rect) return;
        for (const auto& c : node.object.Components()) {
            const uint8_t parts = InterfacePartsOf(*c);
            if (!(parts & kPartGraphic) || !static_cast<const InterfaceGraphic&>(*c).Enabled())
                continue;
            // The casts are unchecked and rely on these bits, so a component must report the part
            // that matches its real type.
            if (parts & kPartImage) {
                AddImage(static_cast<const InterfaceImage&>(*c), node, toScreen, list);
            } else if (parts & kPartLabel) {
                AddLabel(static_cast<const TextLabel&>(*c), node, toScreen, list);
            }
        }
    });
}

void InterfaceDrawer::Draw(Scene& scene, RenderList& list) {
    EventSystem& events = scene.Events();
    ImmediateGui& gui = events.Gui();
    gui.BeginPass(Canvas::ScreenSize(scene).y);
    scene.RunInterfaceDraw();
    gui.EndPass();
    // After the pass, which may show or hide canvases. World-space ones lie under the screen's.
    if (const Camera* camera = Camera::Main(scene)) {
        // Without a main camera no world-space canvas is drawn, and one whose origin is not in
        // front of it is skipped.
        for (Canvas* canvas : events.WorldCanvases()) {
            if (std::optional<glm::mat4> toScreen = canvas->WorldToScreenPixels(*camera))
                DrawCanvas(*canvas, *toScreen, list);
        }
    }
    for (Canvas* canvas : events.Canvases()) DrawCanvas(*canvas, glm::mat4(1), list);
    for (const ImmediateGui::Item& item : gui.Items()) {
        UiText text;
        text.rect = ToUi(item.rect);
        text.fontSize = item.fontSize;
        text.color = item.color;
        text.align = item.align;
        list.AddText(text, gui.TextOf(item));
    }
}

}  // namespace engine
