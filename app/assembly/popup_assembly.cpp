/*
 * Builds the popup as a tree of objects under the canvas and gives the hub references to the
 * group, tint, text, icon and button it drives. Order of creation matters, since later siblings
 * are drawn over earlier ones: tint, rays, then the panel with its contents, and the confetti as
 * the panel's last child. The two celebrations go to `built` instead of the hub. BuildConfetti
 * takes any parent, so the win window uses it as well.
 */
#include "app/assembly/popup_assembly.hpp"

#include "app/assembly/interface_elements.hpp"
#include "platform/interface/fade_group.hpp"
#include "platform/interface/interface_image.hpp"
#include "ui/rotate_animation_gui.hpp"

namespace app {

void BuildPopup(engine::Scene& scene, engine::SceneObject& canvas, const PopupData& data,
                ui::GameUI& hub, InterfaceObjects& built) {
    engine::SceneObject& root = Element(scene, "Popup", canvas, kFullScreen);
    auto& group = root.AddComponent<engine::FadeGroup>();
    // A timed popup lets taps through; the hub makes one with a button hold them.
    group.SetInteractable(false);
    group.SetBlocksInput(false);
    engine::SceneObject& tintObject = Element(scene, "Tint", root, kFullScreen);
    auto& tint = tintObject.AddComponent<engine::InterfaceImage>();
    tint.SetColor(data.tint);
    tint.SetRoundness(0);
    // Celebrations for callers of ShowPopup: rays turning behind the panel, confetti over it.
    engine::SceneObject& rays = Element(scene, "Rays", root, data.rays.picture.rect);
    AddPicture(rays, data.rays.picture).SetTakesInput(false);
    auto& rotate = rays.AddComponent<ui::RotateAnimationGUI>();
    rotate._speed = data.rays.speed;
    rays.SetActive(false);  // its animation's Play shows it
    engine::SceneObject& panel = Element(scene, "Panel", root, data.rect);
    panel.AddComponent<engine::InterfaceImage>().SetColor(data.color);
    hub._popupText = Label(scene, "Text", panel, data.text);
    engine::SceneObject& icon = Element(scene, "Icon", panel, data.icon.rect);
    hub._popupIcon = AddPicture(icon, data.icon);
    engine::SceneObject& buttonObject = Element(scene, "Button", panel, data.button.rect);
    auto& image = buttonObject.AddComponent<engine::InterfaceImage>();
    image.SetColor(data.button.color);
    auto& button = buttonObject.AddComponent<engine::Button>();
    // With an empty text the button gets no label object at all, just its coloured image.
    if (!data.button.label.text.text.empty())
        Label(scene, "Label", buttonObject, data.button.label);

    ui::ConfettiAnimationGUI& confetti = BuildConfetti(scene, panel, data.confetti);
    // Both are stored through their common base class, rays first and confetti second, so a caller
    // can play them without knowing their kinds.
    built.popupAnimations = {engine::Ref<ui::AbstractAnimationGUI>(&rotate),
                             engine::Ref<ui::AbstractAnimationGUI>(&confetti)};

    hub._popup = group;
    hub._popupTint = tint;
    hub._popupButton = button;
    // Hidden last, once the whole tree is built. The rays were switched off on their own as well,
    // so showing the root does not bring them up.
    root.SetActive(false);
}

ui::ConfettiAnimationGUI& BuildConfetti(engine::Scene& scene, engine::SceneObject& parent,
                                        const PopupConfettiData& data) {
    engine::SceneObject& confettiRoot = Element(scene, "Confetti", parent, kFullScreen);
    auto& confettiGroup = confettiRoot.AddComponent<engine::FadeGroup>();
    confettiGroup.SetAlpha(0);  // a burst makes it visible
    confettiGroup.SetBlocksInput(false);
    // The piece hangs under a template, which is never active, so it is not itself seen; the
    // animation receives its image as the pattern for the pieces.
    engine::SceneObject& holder = scene.CreateTemplate("ConfettiPiece");
    engine::SceneObject& piece = Element(scene, "Piece", holder, data.piece.rect);
    AddPicture(piece, data.piece).SetTakesInput(false);
    auto& confetti = confettiRoot.AddComponent<ui::ConfettiAnimationGUI>();
    confetti._animationTime = data.time;
    confetti._confettiCount = data.count;
    confetti._range = data.range;
    confetti._confettiDrop = data.drop;
    confetti._root = confettiGroup;
    confetti._confettiTemplate = piece.GetComponent<engine::InterfaceImage>();
    confetti._confettiSprites = {engine::PictureId::Star, engine::PictureId::Circle,
                                 engine::PictureId::Heart};
    return confetti;
}

}  // namespace app
