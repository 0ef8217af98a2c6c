/*
 * Turns the loaded scene data into scene objects and links their components to one another. Each
 * builder makes one part and returns it, and AssembleScene collects the parts in `built`, from
 * which later builders take what they need. The manager is the hub of the wiring: it needs the
 * piles, the world root and the first track piece beforehand, while the controls, sound, shake,
 * haptics and end-of-pack effect need the manager. Moving a step can therefore leave a reference
 * empty as well as change the order of the scene's objects.
 */
#include "app/assembly/scene_assembly.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "app/assembly/particle_fx.hpp"
#include "app/assembly/timed_destroy.hpp"
#include "app/assembly/warrior_templates.hpp"
#include "app/assembly/world_look.hpp"
#include "economic/economic_entry.hpp"
#include "economic/economic_value.hpp"
#include "game/crowd/pile_movement.hpp"
#include "platform/particles/particle_effect.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "ui/boss_blow_shake.hpp"
#include "ui/end_pack_fx_play.hpp"
#include "ui/fps_counter.hpp"
#include "ui/haptic_feedback.hpp"
#include "ui/sound_board.hpp"

namespace app {
namespace {

void SetUpPhysics(engine::Scene& scene, const PhysicsData& physics) {
    scene.GetTime().SetPhysicsStep(physics.step);
    scene.Physics().SetGravity(physics.gravity);
    for (const std::string& layer : physics.layers) scene.LayerIndex(layer);
    // Only the pairs the scene lists touch.
    for (const std::string& a : physics.layers) {
        for (const std::string& b : physics.layers) {
            // A listed pair counts in either order, so {A, B} once is enough. The loops visit both
            // (A, B) and (B, A) and reach the same answer, so the second call does not undo the
            // first. A layer touches itself only when a pair names it twice, and unlisted pairs
            // are switched off explicitly rather than left at a default.
            const bool listed = std::any_of(physics.collisions.begin(), physics.collisions.end(),
                                            [&](const auto& pair) {
                                                return (pair.first == a && pair.second == b) ||
                                                       (pair.first == b && pair.second == a);
                                            });
            scene.Physics().SetLayersCollide(a, b, listed);
        }
    }
}

// A template that plays its burst when a copy appears and removes the copy afterwards.
engine::SceneObject& BuildMergeFx(engine::Scene& scene, const char* name,
                                  const ParticleFxData& fx) {
    engine::SceneObject& object = scene.CreateTemplate(name);
    auto& effect = object.AddComponent<engine::ParticleEffect>(ToBurst(fx));
    effect.SetStartColor(fx.color);
    effect.SetPlayOnShown(true);
    // The copy outlives its particles by a tenth of a second: a lifetime of 0.5 gives removal
    // after 0.6, so the burst is not cut off at its end.
    object.AddComponent<TimedDestroy>(fx.lifetime + 0.1f);
    return object;
}

game::UnitPile& BuildPile(engine::Scene& scene, const char* name, const PileData& data) {
    engine::SceneObject& object = scene.CreateObject(name);
    object.GetTransform().SetPosition(data.position);
    object.GetTransform().SetEulerAngles({0, data.yaw, 0});
    engine::SceneObject& units = scene.CreateObject("Units", &object);
    auto& pile = object.AddComponent<game::UnitPile>();
    // The units get a child object of their own, so they follow the pile's position and yaw while
    // staying apart from the components on the pile itself.
    pile._unitsRoot = units.GetTransform();
    pile._rectSize = data.rectSize;
    pile._material = data.material.color;
    pile._tierMaterials = data.tierColors;
    pile._color = data.color;
    pile._useColor = data.useColor;
    pile._team = data.team;
    // Each pile has its own effect template, named after it: "EnemyPile" gives
    // "EnemyPile.MergeFx". The two sides can thus differ in colour, size and timing.
    pile._mergeFx = BuildMergeFx(scene, (std::string(name) + ".MergeFx").c_str(), data.mergeFx);
    return pile;
}

// Keeps the steps in the order of the data, each as its value followed by its cost. An empty track
// gives an entry built from no steps.
economic::EconomicEntry UpgradeTrack(const UpgradeTrackData& track) {
    std::vector<economic::EconomicValue> steps;
    for (const UpgradeStepData& step : track.upgrades) steps.push_back({step.value, step.cost});
    return economic::EconomicEntry(steps);
}

// The enemy pile marches towards the player's in steps.
game::UnitPile& BuildEnemyPile(engine::Scene& scene, const SceneData& data) {
    game::UnitPile& pile = BuildPile(scene, "EnemyPile", data.enemyPile);
    // Added to the pile's own object, beside the UnitPile. The player's pile comes straight from
    // BuildPile and has no such component.
    auto& movement = pile.Owner().AddComponent<game::PileMovement>();
    movement._countdownTimer = data.pileMovement.countdownTimer;
    movement._stepDistance = data.pileMovement.stepDistance;
    movement._stepDuration = data.pileMovement.stepDuration;
    movement._minDistanceToAutoFight = data.pileMovement.minDistanceToAutoFight;
    movement._minDistanceToGameOver = data.pileMovement.minDistanceToGameOver;
    return pile;
}

// The ground stays; the world root, which carries the track, marches.
void BuildWorld(engine::Scene& scene, const SceneData& data, AssembledScene& built) {
    BuildGround(scene, data.look);
    engine::SceneObject& root = scene.CreateObject("World");
    built.worldRoot = root;
    engine::SceneObject& track = scene.CreateObject(kTrackPieceName, &root);
    BuildTrackLook(scene, track, data.look.track);
    built.firstTrackPiece = track;
}

engine::Camera& BuildCamera(engine::Scene& scene, const CameraData& data) {
    engine::SceneObject& cameraObject = scene.CreateObject("Camera");
    cameraObject.GetTransform().SetPosition(data.position);
    // The position must be set first, because the direction to the target is worked out from where
    // the camera stands.
    cameraObject.GetTransform().LookAt(data.lookAt);
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetMain(true);
    camera.SetFieldOfView(data.fieldOfView);
    camera.SetClipPlanes(data.nearClip, data.farClip);
    return camera;
}

ui::EndPackFXPlay& BuildEndPackFx(engine::Scene& scene, const SceneData& data) {
    engine::SceneObject& endPack = scene.CreateObject("EndPackFx");
    endPack.GetTransform().SetPosition(data.endPackFx.position);
    auto& endPackEffect =
        endPack.AddComponent<engine::ParticleEffect>(ToBurst(data.endPackFx.effect));
    // ToBurst carries no colour, so it is set separately, as for the merge effect. Unlike that
    // one, this effect is not told to play on being shown, and its object stays in the scene.
    endPackEffect.SetStartColor(data.endPackFx.effect.color);
    return endPack.AddComponent<ui::EndPackFXPlay>();
}

game::GameManager& BuildGameManager(engine::Scene& scene, const GameManagerData& g,
                                    WarriorTemplates& warriors, const AssembledScene& built) {
    engine::SceneObject& managerObject = scene.CreateObject("GameManager");
    auto& gm = managerObject.AddComponent<game::GameManager>();
    // Moves the settings out of `warriors`, so they must not be read from it after this call. The
    // templates in it are left untouched.
    gm._unitCollection._units = std::move(warriors.settings);
    for (const LevelData& level : g.levels) {
        game::Levels l;
        for (const PackData& pack : level.packs) l._packs.push_back({pack.units, pack.count});
        gm._levels.push_back(std::move(l));
    }
    gm._playerPile = built.playerPile;
    gm._enemyPile = built.enemyPile;
    // The world root is dereferenced here, so BuildWorld must have filled `built` before this
    // runs.
    gm._root = built.worldRoot->GetTransform();
    gm._trackObj = built.firstTrackPiece;
    gm._moveOffset = g.moveOffset;
    gm._moveDuration = g.moveDuration;
    gm._clickSpeedUp = g.clickSpeedUp;
    gm._clickTime = g.clickTime;
    gm._unitCash = g.unitCash;
    gm._mergeCost = g.mergeCost;
    gm._maxWarriors = UpgradeTrack(g.maxWarriors);
    gm._incomeMult = UpgradeTrack(g.incomeMult);
    return gm;
}

// The sound listens to the manager, the hub and the controls; it adds to no one's state.
ui::SoundBoard& BuildSoundBoard(engine::Scene& scene, const SoundBoardData& data,
                                game::GameManager& gm, const InterfaceObjects& interface) {
    auto& sound = scene.CreateObject("SoundBoard").AddComponent<ui::SoundBoard>();
    sound._gameManager = gm;
    sound._hub = interface.hub;
    for (int i = 0; i < kControlCount; ++i) {
        const engine::Ref<engine::Button>& control = interface.controls[i];
        // The index doubles as the ControlId. Mute gets a field of its own and is kept out of the
        // general list; the other controls go in by rising id.
        if (static_cast<ControlId>(i) == ControlId::Mute)
            sound._muteButton = control;
        else
            sound._controls.push_back(control);
    }
    // BuildGameManager does not set these two buttons, so the sound board has to be built after
    // WireControls, which is handed the manager.
    sound._upgrades = {gm._maxWarriorsButton, gm._incomeMultButton};
    sound._muteIcon = interface.muteIcon;
    sound._volumes = data.volumes;
    sound._voices = {data.voicesPerSound, data.voices};
    return sound;
}

}  // namespace

AssembledScene AssembleScene(engine::Scene& scene, const SceneData& data) {
    // Components are filled in after they are added, some of them many steps later, so nothing may
    // run on them until this function returns.
    assert(!scene.IsStarted());
    AssembledScene built;
    SetUpPhysics(scene, data.physics);

    built.interface = BuildInterface(scene, data);
    built.enemyPile = BuildEnemyPile(scene, data);
    built.playerPile = BuildPile(scene, "PlayerPile", data.playerPile);
    BuildWorld(scene, data, built);
    built.camera = BuildCamera(scene, data.camera);
    // Built before the manager exists, so the reference is kept here and its manager is filled in
    // further down.
    ui::EndPackFXPlay& endPackPlay = BuildEndPackFx(scene, data);
    scene.CreateObject("FpsCounter").AddComponent<ui::FpsCounter>()._showCounter =
        data.fpsCounter.showCounter;

    WarriorTemplates warriors =
        BuildWarriorTemplates(scene, data.unitCollection, data.physics, data.look);
    // Copied out by tier for the caller; the matching settings go to the manager instead.
    built.unitTemplates = warriors.templates;
    game::GameManager& gm = BuildGameManager(scene, data.gameManager, warriors, built);
    WireControls(built.interface, data.interface, gm);
    endPackPlay._gameManager = gm;
    built.gameManager = gm;

    built.soundBoard = BuildSoundBoard(scene, data.soundBoard, gm, built.interface);
    // The boss stage came with the interface, before there was a sound board, so the link is made
    // now. Without a hub or a boss stage it is skipped.
    if (ui::GameUI* hub = built.interface.hub.Get())
        if (ui::BossStage* boss = hub->_bossStage.Get()) boss->_soundBoard = built.soundBoard;
    auto& shake = scene.CreateObject("BossBlowShake").AddComponent<ui::BossBlowShake>();
    shake._gameManager = gm;
    shake._duration = data.bossBlowShake.duration;
    shake._power = data.bossBlowShake.power;

    scene.CreateObject("HapticFeedback").AddComponent<ui::HapticFeedback>()._gameManager = gm;
    return built;
}

}  // namespace app
