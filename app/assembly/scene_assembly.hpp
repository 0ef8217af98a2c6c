#pragma once
// Builds the engine scene from the loaded scene data.
//
// Scene order matters: the interface hub and the enemy pile's movement must run their creation
// hooks before the game manager's, which already paints counters and resets the enemy pile.
// So the top-level objects come in this order: interface, enemy pile, player pile, ground,
// world root (with the first track piece), camera, game manager. Warrior templates and effect
// templates are templates: never active, cloned at run time.

#include <vector>

#include "app/assembly/interface_assembly.hpp"
#include "app/scene_file/scene_data.hpp"
#include "game/crowd/unit_pile.hpp"
#include "game/flow/game_manager.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/camera.hpp"
#include "ui/sound_board.hpp"

namespace app {

struct AssembledScene {
    InterfaceObjects interface;
    engine::Ref<game::UnitPile> enemyPile;
    engine::Ref<game::UnitPile> playerPile;
    engine::Ref<engine::SceneObject> worldRoot;
    engine::Ref<engine::SceneObject> firstTrackPiece;
    engine::Ref<engine::Camera> camera;
    engine::Ref<game::GameManager> gameManager;
    std::vector<engine::Ref<engine::SceneObject>> unitTemplates;  // by tier
    engine::Ref<ui::SoundBoard> soundBoard;
};

// Name of every track piece (the first one and the march's clones).
inline constexpr const char* kTrackPieceName = "TrackPiece";

// Builds every object into `scene`, which must not be started yet.
AssembledScene AssembleScene(engine::Scene& scene, const SceneData& data);

}  // namespace app
