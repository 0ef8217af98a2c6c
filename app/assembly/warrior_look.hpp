#pragma once
// The figure of a warrior template: low-poly parts as child objects with mesh renderers, for
// the template's animator to pose. The picture draws the figure as one instance, posed from the
// animator's pose as it is drawn (FigureRenderer); the posed parts still carry what hangs from
// them, the weapon's trigger among them.
//
// Built in the warrior's local space before its tier scale, facing +z, feet on y = 0, about
// 0.3 tall:
//
//   Figure                   the whole figure at the feet; it shrinks as the warrior is hurt
//     LeftLeg, RightLeg      pivots at the hips, a leg hanging from each
//     Body                   pivot at the hips: bob and lean
//       Torso                the renderer the pile's colour tints, casting the blob shadow
//       Head                 face, helmet, and a crown on bosses
//       LeftArm              pivot at the shoulder, hanging
//       Weapon               pivot at the weapon shoulder (WeaponData::offset): the arm and the
//                            weapon lie along its +y, the weapon's tip `length` out, so the
//                            swing carries arm and weapon together
//
// Tiers differ by scale (the template's), armour colour (trim: belt, helmet, boots, sleeves)
// and weapon.

#include "app/scene_file/scene_data.hpp"
#include "platform/animation/animator.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace app {

// Feet to the top of the helmet at scale 1, world units (a boss's crown stands above it).
constexpr float kFigureHeight = 0.34f;

struct WarriorFigure {
    engine::Ref<engine::SceneObject> root;    // every part below; the weapon's trigger too
    engine::Ref<engine::MeshRenderer> torso;  // tinted by the pile's material
    engine::Ref<engine::Transform> body;
    engine::Ref<engine::Transform> leftLeg;
    engine::Ref<engine::Transform> rightLeg;
    engine::Ref<engine::Transform> leftArm;
    engine::Ref<engine::Transform> weapon;  // the weapon pivot; its tip is `length` up its +y
};

// Adds the figure's objects under `unit` (a template object).
WarriorFigure BuildWarriorFigure(engine::Scene& scene, engine::SceneObject& unit,
                                 const UnitTemplateData& data, const LookData& look);

// Hands the figure's parts to the animator (their current placement is their rest), and has the
// figure drawn as one instance the animator's pose places (FigureRenderer).
void PoseWithAnimator(engine::Animator& animator, const WarriorFigure& figure);

}  // namespace app
