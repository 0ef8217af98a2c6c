/*
 * Creates the engine objects of a game from SceneData and returns references to those that later
 * code needs. Layers and the physics step are set first, then the objects are created in their
 * fixed order, with BuildPile and BuildUnitTemplate making the parts that consist of a parent and
 * a child.
 */
#include "app/scene_assembly.hpp"

#include <cassert>

namespace app {
namespace {

glm::quat Yaw(float degrees) {
    return engine::Transform::EulerToQuat({0, degrees, 0});
}

// Gives two results: the pile is returned, and its "Units" child goes out through `unitsRoot`. The
// child hangs under the pile, so it follows the pile's position and yaw.
engine::SceneObject& BuildPile(engine::Scene& scene, const char* name, const PileData& pile,
                               engine::Ref<engine::SceneObject>& unitsRoot) {
    engine::SceneObject& object = scene.CreateObject(name);
    object.GetTransform().SetPosition(pile.position);
    object.GetTransform().SetRotation(Yaw(pile.yaw));
    unitsRoot = scene.CreateObject("Units", &object);
    return object;
}

// The weapon is a child of the template and its offset is local to the unit, not to the world.
engine::SceneObject& BuildUnitTemplate(engine::Scene& scene, const UnitSettingsData& tier) {
    const UnitTemplateData& t = tier.unitTemplate;
    engine::SceneObject& unit = scene.CreateTemplate("Unit." + t.name);
    unit.GetTransform().SetLocalScale(glm::vec3(t.scale));
    engine::SceneObject& weapon = scene.CreateObject("Weapon", &unit);
    weapon.GetTransform().SetLocalPosition(t.weapon.offset);
    return unit;
}

}  // namespace

AssembledScene AssembleScene(engine::Scene& scene, const SceneData& data) {
    assert(!scene.IsStarted());
    AssembledScene built;
    for (const std::string& layer : data.physics.layers) scene.LayerIndex(layer);
    scene.GetTime().SetPhysicsStep(data.physics.step);

    built.interface = scene.CreateObject("Interface");
    built.enemyPile = BuildPile(scene, "EnemyPile", data.enemyPile, built.enemyUnitsRoot);
    built.playerPile = BuildPile(scene, "PlayerPile", data.playerPile, built.playerUnitsRoot);

    engine::SceneObject& root = scene.CreateObject("World");
    built.worldRoot = root;
    built.firstTrackPiece = scene.CreateObject(kTrackPieceName, &root);

    engine::SceneObject& camera = scene.CreateObject("Camera");
    camera.GetTransform().SetPosition(data.camera.position);
    camera.GetTransform().LookAt(data.camera.lookAt);
    built.camera = camera;

    // Templates are appended in the order of the data, so index i here is tier i of
    // unitCollection.units.
    for (const UnitSettingsData& tier : data.unitCollection.units)
        built.unitTemplates.emplace_back(BuildUnitTemplate(scene, tier));

    built.gameManager = scene.CreateObject("GameManager");
    return built;
}

}  // namespace app
