#include "app/assembly/warrior_look.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/figure_renderer.hpp"
#include "platform/render/picture_bounds.hpp"

namespace app {
namespace {

using engine::MeshId;

// Proportions at scale 1 (world units). Limbs, helmet and blades are pyramids (6 triangles),
// the torso and head boxes: 54 triangles before the weapon, 60 to 72 with it (a boss's crown
// adds 80), so a crowd stays cheap on a software rasteriser.
constexpr float kHipHeight = 0.1f;
constexpr glm::vec3 kLegSize{0.05f, 0.105f, 0.06f};
constexpr float kLegApart = 0.032f;
constexpr glm::vec3 kTorsoSize{0.13f, 0.115f, 0.08f};
constexpr float kHeadSize = 0.085f;
constexpr glm::vec3 kArmSize{0.042f, 0.1f, 0.048f};
constexpr float kHandReach = 0.065f;  // from the weapon shoulder to the grip
constexpr float kShadowRadius = 0.085f;
constexpr float kBoundsMargin = 0.05f;
constexpr float kWeaponHalfWidth = 0.05f;  // the great sword's guard is the widest, 0.09
// The helmet's top: the head's centre plus the helmet pyramid's offset and half its height.
static_assert(kHipHeight + kTorsoSize.y + 0.004f + kHeadSize * (0.5f + 0.62f + 0.31f) -
                  kFigureHeight <
              0.002f);

glm::mat4 Placed(glm::vec3 centre, glm::vec3 size) {
    return glm::scale(glm::translate(glm::mat4(1.0f), centre), size);
}

// Upside down (turned, not mirrored): a pyramid's point at the bottom.
glm::mat4 Hanging(glm::vec3 centre, glm::vec3 size) {
    return glm::scale(
        glm::rotate(glm::translate(glm::mat4(1.0f), centre), glm::pi<float>(), glm::vec3(1, 0, 0)),
        size);
}

engine::SceneObject& Child(engine::Scene& scene, engine::SceneObject& parent, const char* name,
                           glm::vec3 position) {
    engine::SceneObject& child = scene.CreateObject(name, &parent);
    child.GetTransform().SetLocalPosition(position);
    return child;
}

engine::MeshRenderer& Mesh(engine::SceneObject& object, MeshId mesh, glm::vec4 color,
                           const glm::mat4& offset) {
    auto& renderer = object.AddComponent<engine::MeshRenderer>(mesh, color);
    renderer.SetLocalOffset(offset);
    return renderer;
}

// From the grip (kHandReach up the pivot) to the tip at `length`.
void BuildWeapon(engine::SceneObject& pivot, const WeaponData& weapon, const LookData& look) {
    const float grip = kHandReach;
    const float reach = std::max(weapon.length - grip, 0.02f);
    const glm::vec4 metal = weapon.color;
    const glm::vec4 wood = look.woodColor;
    // Hafts are long thin pyramids: a third of a box's triangles, and the taper reads as wood.
    auto haft = [&](float from, float to, float thickness) {
        Mesh(pivot, MeshId::Pyramid, wood,
             Hanging({0, (from + to) / 2, 0}, {thickness, to - from, thickness}));
    };
    switch (weapon.kind) {
        // Blades are flat pyramids: a point at the tip, the base at the grip.
        case WeaponKind::Sword:
            Mesh(pivot, MeshId::Pyramid, metal,
                 Placed({0, grip + reach / 2, 0}, {0.05f, reach, 0.018f}));
            break;
        case WeaponKind::GreatSword:
            Mesh(pivot, MeshId::Box, wood, Placed({0, grip + 0.008f, 0}, {0.09f, 0.016f, 0.03f}));
            Mesh(pivot, MeshId::Pyramid, metal,
                 Placed({0, grip + reach / 2 + 0.01f, 0}, {0.075f, reach, 0.022f}));
            break;
        case WeaponKind::Axe:
            haft(grip - 0.02f, weapon.length, 0.024f);
            // The head's broad side is the edge, turned to the swing.
            Mesh(pivot, MeshId::Pyramid, metal,
                 glm::rotate(Placed({0, weapon.length - 0.04f, 0.03f}, glm::vec3(1)),
                             -glm::half_pi<float>(), glm::vec3(1, 0, 0)) *
                     glm::scale(glm::mat4(1.0f), {0.018f, 0.07f, 0.075f}));
            break;
        case WeaponKind::Hammer:
            haft(grip - 0.02f, weapon.length, 0.024f);
            Mesh(pivot, MeshId::Box, metal,
                 Placed({0, weapon.length - 0.025f, 0}, {0.045f, 0.045f, 0.085f}));
            break;
        case WeaponKind::Spear:
            haft(grip - 0.08f, weapon.length - 0.05f, 0.02f);
            Mesh(pivot, MeshId::Pyramid, metal,
                 Placed({0, weapon.length - 0.03f, 0}, {0.035f, 0.06f, 0.035f}));
            break;
        case WeaponKind::Club:
            // Thin at the grip, thick at the end.
            Mesh(pivot, MeshId::Pyramid, wood,
                 Hanging({0, grip + reach / 2, 0}, {0.055f, reach, 0.055f}));
            break;
    }
}

}  // namespace

WarriorFigure BuildWarriorFigure(engine::Scene& scene, engine::SceneObject& unit,
                                 const UnitTemplateData& data, const LookData& look) {
    WarriorFigure figure;
    const glm::vec4 trim = data.trimColor;
    engine::SceneObject& root = Child(scene, unit, "Figure", {0, 0, 0});
    figure.root = root;

    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -kLegApart : kLegApart;
        engine::SceneObject& leg =
            Child(scene, root, side == 0 ? "LeftLeg" : "RightLeg", {x, kHipHeight, 0});
        Mesh(leg, MeshId::Pyramid, trim, Hanging({0, -kLegSize.y / 2, 0}, kLegSize));
        (side == 0 ? figure.leftLeg : figure.rightLeg) = leg.GetTransform();
    }

    engine::SceneObject& body = Child(scene, root, "Body", {0, kHipHeight, 0});
    figure.body = body.GetTransform();
    engine::SceneObject& torso = Child(scene, body, "Torso", {0, kTorsoSize.y / 2, 0});
    engine::MeshRenderer& torsoMesh =
        Mesh(torso, MeshId::Box, data.material.color, Placed({0, 0, 0}, kTorsoSize));
    torsoMesh.SetShadowRadius(kShadowRadius * data.scale);
    figure.torso = torsoMesh;

    engine::SceneObject& head =
        Child(scene, body, "Head", {0, kTorsoSize.y + 0.004f + kHeadSize / 2, 0});
    Mesh(head, MeshId::Box, look.skinColor, Placed({0, 0, 0}, glm::vec3(kHeadSize)));
    Mesh(
        head, MeshId::Pyramid, trim,
        Placed({0, kHeadSize * 0.62f, 0}, {kHeadSize * 1.2f, kHeadSize * 0.62f, kHeadSize * 1.2f}));
    if (data.isBoss) {
        Mesh(head, MeshId::Crown, look.crownColor,
             Placed({0, kHeadSize * 0.95f, 0},
                    {kHeadSize * 1.1f, kHeadSize * 0.7f, kHeadSize * 1.1f}));
    }

    // Both shoulders sit where the scene puts the weapon's; the body's own origin is the hips.
    const glm::vec3 shoulder = data.weapon.offset - glm::vec3(0, kHipHeight, 0);
    engine::SceneObject& leftArm =
        Child(scene, body, "LeftArm", {-shoulder.x, shoulder.y, shoulder.z});
    Mesh(leftArm, MeshId::Pyramid, trim, Hanging({0, -kArmSize.y / 2 + 0.012f, 0}, kArmSize));
    figure.leftArm = leftArm.GetTransform();

    // Bounds that hold every pose: the hands and the weapon sweep about the shoulders, which
    // turn about the hips; the shadow lies on the ground; a little more for the body's rise.
    const float reach = glm::length(shoulder) + std::max(data.weapon.length, kHandReach + 0.02f);
    const float half = std::max({reach, kFigureHeight - kHipHeight, kHipHeight, kShadowRadius});
    // Every part turns about its x axis, so no pose moves anything sideways: across, the box
    // need only hold the widest part where it stands (a weapon is at most kWeaponHalfWidth
    // either side of its pivot), and a portrait view leaves out more of a wide crowd.
    const float across = std::max(
        {kTorsoSize.x / 2, kHeadSize * 0.6f, kLegApart + kLegSize.x / 2,
         std::abs(shoulder.x) + std::max(kArmSize.x / 2, kWeaponHalfWidth), kShadowRadius});
    root.AddComponent<engine::PictureBounds>(engine::ClipBox{
        {0, kHipHeight, 0}, glm::vec3(across, half, half) + glm::vec3(kBoundsMargin)});

    engine::SceneObject& weapon = Child(scene, body, "Weapon", shoulder);
    Mesh(weapon, MeshId::Pyramid, trim,
         Placed({0, kHandReach / 2, 0}, {kArmSize.x, kHandReach + 0.02f, kArmSize.z}));
    BuildWeapon(weapon, data.weapon, look);
    figure.weapon = weapon.GetTransform();
    return figure;
}

void PoseWithAnimator(engine::Animator& animator, const WarriorFigure& figure) {
    using Part = engine::Animator::Part;
    animator.SetPart(Part::Body, figure.body.Get());
    animator.SetPart(Part::LeftLeg, figure.leftLeg.Get());
    animator.SetPart(Part::RightLeg, figure.rightLeg.Get());
    animator.SetPart(Part::LeftArm, figure.leftArm.Get());
    animator.SetWeapon(figure.weapon.Get());
    // One instance a warrior instead of one a limb; should the figure not fit the renderer's
    // part table, its meshes draw on their own.
    engine::FigureRenderer::Attach(*figure.root, animator, figure.torso.Get());
}

}  // namespace app
