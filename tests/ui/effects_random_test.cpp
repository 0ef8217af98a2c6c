/*
 * Runs six visual effects, each in a fresh scene, and checks that they draw from
 * engine::Random::Effects() and leave engine::Random::Shared() untouched. Each helper builds the
 * objects its effect needs, starts the scene and triggers the effect; the test at the end calls
 * the helpers through a table. Both generators are static and outlive the scenes, so the test
 * seeds them before each case and compares their next bits with those of copies taken before the
 * effect.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "game/units/randomize_animation_offset.hpp"
#include "platform/animation/animator.hpp"
#include "platform/animation/animator_controller.hpp"
#include "platform/core/random.hpp"
#include "platform/core/scene.hpp"
#include "platform/interface/canvas.hpp"
#include "platform/interface/fade_group.hpp"
#include "platform/interface/interface_image.hpp"
#include "platform/interface/interface_rect.hpp"
#include "platform/interface/text_label.hpp"
#include "platform/particles/particle_effect.hpp"
#include "platform/render/camera.hpp"
#include "platform/tween/tweens.hpp"
#include "ui/confetti_animation_gui.hpp"
#include "ui/fake_plate.hpp"
#include "ui/game_ui.hpp"

namespace {

using engine::Scene;
using engine::SceneObject;

// Steps until the summed time reaches seconds, so 0.1 takes five steps, or six if rounding leaves
// the sum just short.
void Run(Scene& scene, float seconds) {
    for (float t = 0; t < seconds; t += 0.02f) scene.Step(0.02f);
}

// The scene is not stepped here, so the draws have to come from creating the effect or from Play.
void ParticleBurst(Scene& scene) {
    scene.Start();
    scene.CreateObject("fx")
        .AddComponent<engine::ParticleEffect>(
            engine::ParticleEffect::Burst{.count = 8, .lifetime = 0.5f})
        .Play();
}

void ShakeWithoutSeed(Scene& scene) {
    scene.Start();
    scene.GetTweens().ShakePosition(scene.CreateObject("shaken").GetTransform(), 0.5f,
                                    glm::vec3(1.0f));
    // Advances the shake through part of its 0.5 s, so that draws made while the tween runs count
    // too.
    Run(scene, 0.1f);
}

void AnimationPhase(Scene& scene) {
    auto controller =
        std::make_shared<engine::AnimatorController>(engine::AnimatorController::Warrior());
    // The hook must be in place before the controller is handed over and the scene started, or the
    // first state would be entered without it.
    controller->AddHook(0, std::make_unique<game::RandomizeAnimationOffset>());
    scene.CreateObject("warrior").AddComponent<engine::Animator>(std::move(controller));
    scene.Start();  // the first state is entered here
}

void Confetti(Scene& scene) {
    // Sequences is static and outlives the scene, so it is emptied before the effect and again at
    // the end, while this scene still exists.
    ui::GameUI::Sequences.clear();
    scene.CreateObject("hub").AddComponent<ui::GameUI>();
    SceneObject& rootObject = scene.CreateObject("confetti");
    auto& root = rootObject.AddComponent<engine::FadeGroup>();
    SceneObject& piece = scene.CreateTemplate("piece");
    piece.AddComponent<engine::InterfaceImage>();
    auto& confetti = rootObject.AddComponent<ui::ConfettiAnimationGUI>();
    confetti._animationTime = 1;
    confetti._confettiCount = 4;
    confetti._range = 10;
    confetti._confettiDrop = 5;
    confetti._root = root;
    confetti._confettiTemplate = piece.GetComponent<engine::InterfaceImage>();
    confetti._confettiSprites = {engine::PictureId::Star, engine::PictureId::Heart};
    scene.Start();
    confetti.Play();
    Run(scene, 0.5f);  // the pieces start to fall
    ui::GameUI::Sequences.clear();
}

void NamePlate(Scene& scene) {
    scene.CreateObject("camera").AddComponent<engine::Camera>().SetMain(true);
    SceneObject& canvas = scene.CreateObject("canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& root = canvas.AddComponent<engine::InterfaceRect>();
    SceneObject& plateObject = scene.CreateObject("plate", &canvas);
    auto& plate = plateObject.AddComponent<ui::FakePlate>();
    plate._titleText = &plateObject.AddComponent<engine::TextLabel>();
    plate._root = &root;
    plate._rect = &plateObject.AddComponent<engine::InterfaceRect>();
    plate._titles = "Brave Bold";
    plate._minIcon = 1;
    plate._maxIcon = 99;
    scene.Start();
    // No step follows, so the plate's draws must happen during Start or in this call.
    plate.Attach(scene.CreateObject("target").GetTransform());
}

void CashIconsWithoutAPoint(Scene& scene) {
    ui::GameUI::Sequences.clear();
    SceneObject& canvas = scene.CreateObject("canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::InterfaceRect>();
    SceneObject& hubObject = scene.CreateObject("hub", &canvas);
    hubObject.AddComponent<engine::InterfaceRect>();
    auto& hub = hubObject.AddComponent<ui::GameUI>();
    hub._minBucks = 2;
    hub._maxBucks = 4;
    hub._bucksDivider = 50;
    hub._bucksAnimTime = 1;
    hub._bucksRadius = 40;
    SceneObject& coin = scene.CreateTemplate("coin");
    coin.AddComponent<engine::InterfaceRect>();
    coin.SetActive(false);
    hub._bucksTemplate = coin;
    scene.Start();
    // The first nullopt leaves out the world point, which makes the icons spread around the hub
    // within _bucksRadius; the second leaves out the cash earned. 100 / 50 gives 2 icons, which is
    // also the minimum.
    hub.BucksAnimation(100, std::nullopt, std::nullopt);
    ui::GameUI::Sequences.clear();
}

// A visual effect that drew from the game's source changed the packs and crits after it: the
// win confetti dealt the next level other packs.
TEST(EffectsRandom, AVisualEffectDrawsItsOwnNumbersAndLeavesTheGamesAsTheyWere) {
    struct Case {
        const char* effect;
        std::function<void(Scene&)> play;
    };
    const Case cases[] = {
        {"a particle burst", ParticleBurst},
        {"a shake without a seed", ShakeWithoutSeed},
        {"a warrior's animation phase", AnimationPhase},
        {"the win confetti", Confetti},
        {"a name plate's title", NamePlate},
        {"cash icons without a start point", CashIconsWithoutAPoint},
    };
    for (const Case& c : cases) {
        // Seeding both again makes a case independent of what the earlier ones drew.
        engine::Random::Shared().Seed(11);
        engine::Random::Effects().Seed(11);
        const engine::Random game = engine::Random::Shared();
        const engine::Random effects = engine::Random::Effects();
        {
            // The inner block destroys the scene before the comparison, so draws made during its
            // teardown are caught as well.
            Scene scene;
            c.play(scene);
        }
        // NextBits advances a generator, so the const snapshots are copied once more to be drawn
        // from.
        engine::Random gameCopy = game;
        engine::Random effectsCopy = effects;
        EXPECT_EQ(engine::Random::Shared().NextBits(), gameCopy.NextBits())
            << c.effect << " drew from the game's source";
        EXPECT_NE(engine::Random::Effects().NextBits(), effectsCopy.NextBits())
            << c.effect << " drew nothing, so the case shows nothing";
    }
}

}  // namespace
