/*
 * Creates the placed objects, texts, pictures and whole screens from which the rest of the
 * interface is composed. Element makes an object with its rect, AddText and AddPicture dress an
 * existing object, and Label and Screen combine these steps. Settings are applied from the data at
 * once, and the returned reference lets the caller adjust them.
 */
#include "app/assembly/interface_elements.hpp"

#include "platform/interface/interface_rect.hpp"

namespace app {
namespace {

engine::TextAlign ToAlign(TextAlign a) {
    switch (a) {
        case TextAlign::Left:
            return engine::TextAlign::Left;
        case TextAlign::Right:
            return engine::TextAlign::Right;
        default:
            return engine::TextAlign::Center;
    }
}

// A picture inserted in one list but not at the same place in the other would shift those after it
// to the wrong image.
engine::PictureId ToPicture(PictureKind kind) {
    // The two lists name the same pictures in the same order.
    return static_cast<engine::PictureId>(static_cast<int>(kind));
}

}  // namespace

engine::SceneObject& Element(engine::Scene& scene, const std::string& name,
                             engine::SceneObject& parent, const RectData& r) {
    engine::SceneObject& o = scene.CreateObject(name, &parent);
    auto& rect = o.AddComponent<engine::InterfaceRect>();
    // The size is relative to the span between the anchors, so kFullScreen, with anchors 0 to 1
    // and size 0, covers the parent exactly.
    rect.SetLayout(r.anchorMin, r.anchorMax, r.pivot, r.size);
    rect.SetAnchoredPosition(r.position);
    return o;
}

// The outline grows with the font: a size of 50 gives an edge 3 wide.
engine::TextLabel& AddText(engine::SceneObject& o, const TextData& t) {
    auto& label = o.AddComponent<engine::TextLabel>();
    label.SetText(t.text);
    label.SetFontSize(t.fontSize);
    label.SetColor(t.color);
    label.SetAlign(ToAlign(t.align));
    label.SetShrinkToFit(true);
    // Dark edges keep white text readable over the bright world.
    label.SetOutline({0, 0, 0, 0.6f}, t.fontSize * 0.06f);
    return label;
}

engine::TextLabel& Label(engine::Scene& scene, const std::string& name, engine::SceneObject& parent,
                         const LabelData& data) {
    return AddText(Element(scene, name, parent, data.rect), data.text);
}

engine::InterfaceImage& AddPicture(engine::SceneObject& o, const PictureData& p) {
    auto& image = o.AddComponent<engine::InterfaceImage>();
    image.SetPicture(ToPicture(p.picture));
    image.SetColor(p.color);
    // Keeps decoration from catching presses meant for what lies beneath it.
    image.SetTakesInput(false);
    return image;
}

engine::SceneObject& Screen(engine::Scene& scene, const char* name, engine::SceneObject& canvas,
                            const ScreenData& data, bool blocksField) {
    engine::SceneObject& screen = Element(scene, name, canvas, kFullScreen);
    // A fully transparent result window still gets a backdrop, because it needs something to hold
    // the taps; a transparent main screen gets none.
    if (data.color.a > 0 || blocksField) {
        auto& backdrop = screen.AddComponent<engine::InterfaceImage>();
        backdrop.SetColor(data.color);
        backdrop.SetRoundness(0);
        // The play screen's backdrop must let taps through to the field; a result window's
        // holds them.
        backdrop.SetTakesInput(blocksField);
    }
    for (const PictureData& p : data.pictures)
        AddPicture(Element(scene, "Picture." + p.name, screen, p.rect), p);
    if (!data.title.text.text.empty()) Label(scene, "Title", screen, data.title);
    if (!data.line.text.text.empty()) Label(scene, "Line", screen, data.line);
    for (const NamedLabelData& line : data.lines)
        Label(scene, "Line." + line.name, screen, line.label);
    return screen;
}

// Looks at direct children only and returns the first match, or null if there is none.
engine::SceneObject* FindChild(engine::SceneObject& parent, const std::string& name) {
    for (engine::Transform* child : parent.GetTransform().Children())
        if (child->Owner().Name() == name) return &child->Owner();
    return nullptr;
}

}  // namespace app
