/*
 * Builds a template object tree for each tier of the unit data, along with the settings that refer
 * to it. For each tier the visible parts come first, then the weapon with its trigger, the rigid
 * body and the collider; the animator and the unit come last because they are handed references to
 * those pieces. Death effects become templates of their own, outside the warrior's tree.
 * Everything is laid out in the warrior's unscaled local space, and the scale on the root object
 * sizes the whole figure.
 */
#include "app/warrior_templates.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "app/particle_fx.hpp"
#include "game/units/randomize_animation_offset.hpp"
#include "game/units/unit.hpp"
#include "game/units/weapon_collider.hpp"
#include "platform/animator.hpp"
#include "platform/animator_controller.hpp"
#include "platform/box_collider.hpp"
#include "platform/circle_collider.hpp"
#include "platform/mesh_renderer.hpp"
#include "platform/particle_effect.hpp"
#include "platform/rigid_body.hpp"

namespace app {
namespace {

// The figure, in the warrior's local space before its scale: about 0.3 tall, feet at y = 0.
constexpr float kHipHeight = 0.08f;
constexpr glm::vec4 kSkin{0.96f, 0.8f, 0.66f, 1};
constexpr glm::vec4 kHandle{0.45f, 0.3f, 0.16f, 1};
constexpr glm::vec4 kGold{1.0f, 0.82f, 0.25f, 1};

// The scale applies to the mesh first and the translation after it, so the size never stretches
// the centre: a centre at y = 0.15 stays there whatever the size.
glm::mat4 Box(glm::vec3 centre, glm::vec3 size) {
    return glm::scale(glm::translate(glm::mat4(1), centre), size);
}

// The offset belongs to the mesh alone and leaves the object's transform untouched, so one object
// can carry several meshes and still turn about its own origin.
engine::MeshRenderer& AddMesh(engine::SceneObject& object, engine::MeshId mesh, glm::vec4 color,
                              const glm::mat4& offset) {
    auto& r = object.AddComponent<engine::MeshRenderer>(mesh, color);
    r.SetLocalOffset(offset);
    return r;
}

// Lengths are fractions of the weapon's length, measured along +y from the pivot, so a longer
// weapon keeps its proportions lengthwise while its thickness stays fixed. The axe shaft, for
// example, is centred at half the length and is as long as the weapon, so it runs from the pivot
// to the tip.
void BuildWeapon(engine::SceneObject& pivot, const WeaponData& w) {
    using engine::MeshId;
    const float l = w.length;
    switch (w.kind) {
        case WeaponKind::Sword:
            AddMesh(pivot, MeshId::Cylinder, kHandle,
                    Box({0, l * 0.1f, 0}, {0.016f, l * 0.2f, 0.016f}));
            AddMesh(pivot, MeshId::SwordBlade, w.color,
                    Box({0, l * 0.2f, 0}, {0.04f, l * 0.8f, 0.02f}));
            break;
        case WeaponKind::Axe:
            AddMesh(pivot, MeshId::Cylinder, kHandle, Box({0, l * 0.5f, 0}, {0.016f, l, 0.016f}));
            AddMesh(pivot, MeshId::AxeHead, w.color, Box({0, l * 0.82f, 0}, {0.08f, 0.07f, 0.02f}));
            break;
        case WeaponKind::Spear:
            AddMesh(pivot, MeshId::Cylinder, kHandle,
                    Box({0, l * 0.45f, 0}, {0.014f, l * 0.9f, 0.014f}));
            AddMesh(pivot, MeshId::Cone, w.color,
                    Box({0, l * 0.93f, 0}, {0.03f, l * 0.16f, 0.03f}));
            break;
        case WeaponKind::Hammer:
            AddMesh(pivot, MeshId::Cylinder, kHandle, Box({0, l * 0.5f, 0}, {0.018f, l, 0.018f}));
            AddMesh(pivot, MeshId::HammerHead, w.color,
                    Box({0, l * 0.88f, 0}, {0.09f, 0.06f, 0.06f}));
            break;
        case WeaponKind::Club:
            AddMesh(pivot, MeshId::Cylinder, kHandle,
                    Box({0, l * 0.15f, 0}, {0.018f, l * 0.3f, 0.018f}));
            AddMesh(pivot, MeshId::Cone, w.color,
                    Box({0, l * 0.62f, 0}, {0.05f, l * 0.75f, 0.05f}));
            break;
    }
}

engine::SceneObject& BuildDeathFx(engine::Scene& scene, const std::string& name,
                                  const ParticleFxData& fx) {
    engine::SceneObject& object = scene.CreateTemplate(name);
    auto& effect = object.AddComponent<engine::ParticleEffect>(ToBurst(fx));
    effect.SetStartColor(fx.color);
    // The effect removes itself after playing, so whoever spawns it need not track it.
    effect.SetRemoveWhenDone(true);
    return object;
}

}  // namespace

WarriorTemplates BuildWarriorTemplates(engine::Scene& scene, const UnitCollectionData& data,
                                       const PhysicsData& physics) {
    using engine::Animator;
    using engine::MeshId;
    // Every warrior's animations start at a random point of their cycle.
    auto controllerData = engine::AnimatorController::Warrior();
    // The hook must go in before the data is moved into the controller, which is const from then
    // on and shared by the animators of all tiers.
    controllerData.AddHook(0, std::make_unique<game::RandomizeAnimationOffset>());
    const auto controller =
        std::make_shared<const engine::AnimatorController>(std::move(controllerData));

    WarriorTemplates built;
    for (const UnitSettingsData& tier : data.units) {
        const UnitTemplateData& t = tier.unitTemplate;
        engine::SceneObject& unitObject = scene.CreateTemplate("Unit." + t.name);
        unitObject.GetTransform().SetLocalScale(glm::vec3(t.scale));

        engine::SceneObject& body = scene.CreateObject("Body", &unitObject);
        // Children of the body are measured from the hip, not from the feet. The arms and weapon
        // hang from it and follow its motion, while the legs hang from the unit and stay put when
        // the body moves.
        body.GetTransform().SetLocalPosition({0, kHipHeight, 0});
        engine::MeshRenderer& torso =
            AddMesh(body, MeshId::Box, t.material.color, Box({0, 0.055f, 0}, {0.1f, 0.11f, 0.07f}));
        torso.SetShadowRadius(0.09f * t.scale);
        AddMesh(body, MeshId::Box, t.trimColor, Box({0, 0.012f, 0}, {0.106f, 0.022f, 0.076f}));
        AddMesh(body, MeshId::Sphere, kSkin, Box({0, 0.15f, 0}, glm::vec3(0.075f)));
        AddMesh(body, MeshId::Cone, t.trimColor, Box({0, 0.195f, 0}, {0.072f, 0.045f, 0.072f}));
        if (t.isBoss) AddMesh(body, MeshId::Crown, kGold, Box({0, 0.225f, 0}, glm::vec3(0.07f)));

        // The limb's origin is its joint, and the mesh hangs half its length below, so a rotation
        // swings it from the top. A leg starts at y = 0.08 and is 0.08 long, so its sole rests at
        // 0.
        auto limb = [&](const char* name, engine::SceneObject* parent, glm::vec3 at, glm::vec3 size,
                        glm::vec4 color) -> engine::Transform& {
            engine::SceneObject& o = scene.CreateObject(name, parent);
            o.GetTransform().SetLocalPosition(at);
            AddMesh(o, MeshId::Box, color, Box({0, -size.y / 2, 0}, size));
            return o.GetTransform();
        };
        engine::Transform& leftLeg = limb("LeftLeg", &unitObject, {-0.03f, kHipHeight, 0},
                                          {0.036f, 0.08f, 0.045f}, t.trimColor);
        engine::Transform& rightLeg = limb("RightLeg", &unitObject, {0.03f, kHipHeight, 0},
                                           {0.036f, 0.08f, 0.045f}, t.trimColor);
        engine::Transform& leftArm =
            limb("LeftArm", &body, {-0.064f, 0.1f, 0}, {0.028f, 0.08f, 0.028f}, kSkin);
        engine::Transform& rightArm =
            limb("RightArm", &body, {0.064f, 0.1f, 0}, {0.028f, 0.08f, 0.028f}, kSkin);

        // The weapon pivots at the shoulder, its blade along +y; the trigger sits at the tip.
        engine::SceneObject& weapon = scene.CreateObject("Weapon", &body);
        // The offset in the data is measured from the feet but the weapon's parent sits at the
        // hip, so the hip height comes off: an offset y of 0.18 becomes 0.1.
        weapon.GetTransform().SetLocalPosition(t.weapon.offset - glm::vec3(0, kHipHeight, 0));
        BuildWeapon(weapon, t.weapon);
        engine::SceneObject& tip = scene.CreateObject("WeaponTip", &weapon);
        tip.GetTransform().SetLocalPosition({0, t.weapon.length, 0});
        // With no layer named, the tip keeps the layer it was created with.
        if (!physics.weaponLayer.empty()) tip.SetLayer(physics.weaponLayer);
        auto& blade = tip.AddComponent<engine::CircleCollider>(t.weapon.radius);
        blade.SetTrigger(true);
        // The base lies one radius below the tip and the height is two radii, so the trigger
        // reaches equally far above and below the tip.
        blade.SetBaseY(-t.weapon.radius);
        blade.SetHeight(2 * t.weapon.radius);
        auto& hurts = tip.AddComponent<game::WeaponCollider>();
        hurts._damage = t.weapon.damage;
        hurts._team =
            t.weapon.team == SceneTeam::Player ? game::TeamId::Player : game::TeamId::Enemy;

        auto& rigidBody = unitObject.AddComponent<engine::RigidBody>();
        rigidBody.SetMass(t.mass);
        // Collider sizes are given in world units; the collider scales with the warrior.
        engine::Collider* collider = nullptr;
        // A positive depth selects a box whose width is twice the radius; otherwise the shape is a
        // circle. Dividing by the scale cancels the root's scaling: a radius of 0.12 at scale 1.5
        // is stored as 0.08. The scale must therefore not be zero.
        if (t.collider.depth > 0) {
            collider = &unitObject.AddComponent<engine::BoxCollider>(
                glm::vec2(2 * t.collider.radius, t.collider.depth) / t.scale);
        } else {
            collider =
                &unitObject.AddComponent<engine::CircleCollider>(t.collider.radius / t.scale);
        }
        // The height is not divided by the scale, unlike the radius: it is the figure's height in
        // local space.
        collider->SetHeight(0.3f);

        auto& animator = unitObject.AddComponent<Animator>(controller);
        animator.SetPart(Animator::Part::Body, &body.GetTransform());
        animator.SetPart(Animator::Part::LeftLeg, &leftLeg);
        animator.SetPart(Animator::Part::RightLeg, &rightLeg);
        animator.SetPart(Animator::Part::LeftArm, &leftArm);
        animator.SetPart(Animator::Part::RightArm, &rightArm);
        animator.SetWeapon(&weapon.GetTransform());

        auto& unit = unitObject.AddComponent<game::Unit>();
        unit._isBoss = t.isBoss;
        // Of the body's several meshes only the torso is handed to the unit, so the trim, head and
        // hat are not reached through this reference.
        unit._renderer = torso;
        unit._animator = animator;
        unit._rigidbody = rigidBody;
        unit._collider = *collider;
        unit._fxOffset = t.fxOffset;
        unit._color = t.color;
        for (size_t i = 0; i < t.deathFx.size(); ++i) {
            // The index keeps the names of one warrior's effects apart, as in DeathFx.name.0 and
            // DeathFx.name.1.
            engine::SceneObject& fx =
                BuildDeathFx(scene, "DeathFx." + t.name + "." + std::to_string(i), t.deathFx[i]);
            unit._deathFx.emplace_back(fx.GetComponent<engine::ParticleEffect>());
        }

        auto settings = std::make_shared<game::UnitSettings>();
        settings->_unitTemplate = unitObject;
        settings->_hitPoints = tier.hitPoints;
        settings->_attackDamage = tier.attackDamage;
        settings->_critChance = tier.critChance;
        settings->_critDamageMult = tier.critDamageMult;
        settings->_attackRadius = tier.attackRadius;
        settings->_moveSpeed = tier.moveSpeed;
        // Both lists grow once per tier, in the order of the data, so the same index finds a
        // template and its settings.
        built.templates.emplace_back(unitObject);
        built.settings.push_back(std::move(settings));
    }
    return built;
}

}  // namespace app
