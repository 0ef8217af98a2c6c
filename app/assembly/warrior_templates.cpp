/*
 * Builds a template object for each unit record, together with the settings that refer to it.
 * BuildWarriorTemplates first makes one animator controller that all tiers share, then assembles
 * each tier: figure, weapon trigger, rigid body, collider, animator, Unit component, health bar
 * and death effects. The order follows the references, since the animator needs the figure's parts
 * and the Unit needs the components added before it. Template and settings are appended in the
 * same pass, so one index names the same tier in both lists.
 */
#include "app/assembly/warrior_templates.hpp"

#include "app/assembly/health_bar_look.hpp"
#include "app/assembly/particle_fx.hpp"
#include "app/assembly/warrior_look.hpp"
#include "game/units/randomize_animation_offset.hpp"
#include "game/units/team_filters.hpp"
#include "game/units/unit.hpp"
#include "game/units/weapon_collider.hpp"
#include "platform/animation/animator.hpp"
#include "platform/animation/animator_controller.hpp"
#include "platform/particles/particle_effect.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/circle_collider.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace app {
namespace {

engine::SceneObject& BuildDeathFx(engine::Scene& scene, const std::string& name,
                                  const ParticleFxData& fx) {
    engine::SceneObject& object = scene.CreateTemplate(name);
    auto& effect = object.AddComponent<engine::ParticleEffect>(ToBurst(fx));
    effect.SetStartColor(fx.color);
    effect.SetRemoveWhenDone(true);
    return object;
}

}  // namespace

std::shared_ptr<game::UnitSettings> MakeUnitSettings(const UnitSettingsData& tier,
                                                     engine::SceneObject* unitTemplate) {
    auto settings = std::make_shared<game::UnitSettings>();
    // With a null template the reference keeps its default value and only the stats are filled in.
    if (unitTemplate) settings->_unitTemplate = *unitTemplate;
    settings->_hitPoints = tier.hitPoints;
    settings->_attackDamage = tier.attackDamage;
    settings->_critChance = tier.critChance;
    settings->_critDamageMult = tier.critDamageMult;
    settings->_attackRadius = tier.attackRadius;
    settings->_moveSpeed = tier.moveSpeed;
    return settings;
}

WarriorTemplates BuildWarriorTemplates(engine::Scene& scene, const UnitCollectionData& data,
                                       const PhysicsData& physics, const LookData& look) {
    using engine::Animator;
    using engine::MeshId;
    // Every warrior's animations start at a random point of their cycle.
    auto controllerData = engine::AnimatorController::Warrior();
    // The hook must be added before the controller is moved into a shared pointer to const, which
    // allows no further changes.
    controllerData.AddHook(0, std::make_unique<game::RandomizeAnimationOffset>());
    const auto controller =
        std::make_shared<const engine::AnimatorController>(std::move(controllerData));

    WarriorTemplates built;
    for (const UnitSettingsData& tier : data.units) {
        const UnitTemplateData& t = tier.unitTemplate;
        engine::SceneObject& unitObject = scene.CreateTemplate("Unit." + t.name);
        unitObject.GetTransform().SetLocalScale(glm::vec3(t.scale));

        const WarriorFigure figure = BuildWarriorFigure(scene, unitObject, t, look);
        engine::SceneObject& weapon = figure.weapon->Owner();
        // The trigger sits at the weapon's tip and swings with it.
        engine::SceneObject& tip = scene.CreateObject("WeaponTip", &weapon);
        tip.GetTransform().SetLocalPosition({0, t.weapon.length, 0});
        if (!physics.weaponLayer.empty()) tip.SetLayer(physics.weaponLayer);
        auto& blade = tip.AddComponent<engine::CircleCollider>(t.weapon.radius);
        blade.SetTrigger(true);
        // Base and height centre the volume on the tip: a radius of 0.05 gives a base of -0.05 and
        // a height of 0.1.
        blade.SetBaseY(-t.weapon.radius);
        blade.SetHeight(2 * t.weapon.radius);
        // Team and damage go to both the filter and the WeaponCollider below; keep the two in
        // step.
        blade.SetFilter(game::WeaponFilter(t.weapon.team, t.weapon.damage));
        auto& hurts = tip.AddComponent<game::WeaponCollider>();
        hurts._damage = t.weapon.damage;
        hurts._team = t.weapon.team;

        auto& rigidBody = unitObject.AddComponent<engine::RigidBody>();
        rigidBody.SetMass(t.mass);
        // Collider sizes are given in world units; the collider scales with the warrior.
        engine::Collider* collider = nullptr;
        // A positive depth selects a box, anything else a circle. With radius 0.1, depth 0.3 and
        // scale 2, the box is (0.2, 0.3) / 2 = (0.1, 0.15), which the warrior's scale brings back
        // to (0.2, 0.3). The scale must not be zero.
        if (t.collider.depth > 0) {
            collider = &unitObject.AddComponent<engine::BoxCollider>(
                glm::vec2(2 * t.collider.radius, t.collider.depth) / t.scale);
        } else {
            collider =
                &unitObject.AddComponent<engine::CircleCollider>(t.collider.radius / t.scale);
        }
        // Unlike the sizes above, the height is not divided by the scale.
        collider->SetHeight(0.3f);

        auto& animator = unitObject.AddComponent<Animator>(controller);
        PoseWithAnimator(animator, figure);

        auto& unit = unitObject.AddComponent<game::Unit>();
        unit._isBoss = t.isBoss;
        unit._renderer = figure.torso;
        unit._animator = animator;
        unit._rigidbody = rigidBody;
        // Both branches above assign the pointer, so it is never null here.
        unit._collider = *collider;
        unit._fxOffset = t.fxOffset;
        unit._color = t.color;
        AddHealthBar(scene, unit, *figure.root);
        // Each effect is a separate template, not a child of the warrior; the index keeps names
        // apart, as in "DeathFx.A.0" and "DeathFx.A.1" for a unit named A.
        for (size_t i = 0; i < t.deathFx.size(); ++i) {
            engine::SceneObject& fx =
                BuildDeathFx(scene, "DeathFx." + t.name + "." + std::to_string(i), t.deathFx[i]);
            unit._deathFx.emplace_back(fx.GetComponent<engine::ParticleEffect>());
        }

        built.templates.emplace_back(unitObject);
        built.settings.push_back(MakeUnitSettings(tier, &unitObject));
    }
    return built;
}

}  // namespace app
