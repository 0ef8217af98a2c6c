#pragma once
// Builds the engine scene from the loaded scene data.
//
// Scene order matters: the interface hub and the enemy pile's movement must run their creation
// hooks before the game manager's, which already paints counters and resets the enemy pile.
// So the objects are created in this order: interface, enemy pile, player pile, world root
// (with the first track piece), camera, game manager. Warrior templates are templates: never
// active, cloned per warrior.

#include <vector>

#include "app/scene_data.hpp"
#include "platform/ref.hpp"
#include "platform/scene.hpp"

namespace app {

struct AssembledScene {
    engine::Ref<engine::SceneObject> interface;
    engine::Ref<engine::SceneObject> enemyPile;
    engine::Ref<engine::SceneObject> enemyUnitsRoot;
    engine::Ref<engine::SceneObject> playerPile;
    engine::Ref<engine::SceneObject> playerUnitsRoot;
    engine::Ref<engine::SceneObject> worldRoot;
    engine::Ref<engine::SceneObject> firstTrackPiece;
    engine::Ref<engine::SceneObject> camera;
    engine::Ref<engine::SceneObject> gameManager;
    std::vector<engine::Ref<engine::SceneObject>> unitTemplates;  // by tier
};

// Object names the runner and the tests look for.
inline constexpr const char* kTrackPieceName = "TrackPiece";

// Builds every object into `scene`, which must not be started yet.
AssembledScene AssembleScene(engine::Scene& scene, const SceneData& data);

}  // namespace app
