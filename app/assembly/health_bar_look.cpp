#include "app/assembly/health_bar_look.hpp"

#include <array>

#include "game/units/health_bar.hpp"
#include "platform/interface/canvas.hpp"
#include "platform/interface/interface_image.hpp"
#include "platform/interface/interface_rect.hpp"

namespace app {
namespace {

// In the warrior's local units before its tier scale (the figure is about 0.3 tall, a boss's
// crown reaching 0.37): high enough that the camera, looking down, sees the bar clear of the
// helmet, and thin, so that it covers little of the warrior behind.
constexpr float kBarHeightAboveFeet = 0.47f;
constexpr float kBarWidth = 0.24f;
constexpr glm::vec2 kBarUnits{100, 13};  // the canvas's own units: width, height
constexpr glm::vec4 kBackColor{0.08f, 0.08f, 0.08f, 0.8f};
// By side (TeamId): the player's green, the enemy's red.
constexpr std::array<glm::vec4, 2> kSideFill{glm::vec4{0.3f, 0.9f, 0.3f, 1},
                                             glm::vec4{0.95f, 0.22f, 0.18f, 1}};

// Stretched over its parent, less the inset on every side.
void Stretch(engine::SceneObject& object, glm::vec2 inset) {
    object.AddComponent<engine::InterfaceRect>().SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f},
                                                           -2.0f * inset);
}

engine::InterfaceImage& Layer(engine::Scene& scene, const char* name, engine::SceneObject& bar,
                              glm::vec2 inset, glm::vec4 color) {
    engine::SceneObject& object = scene.CreateObject(name, &bar);
    Stretch(object, inset);
    auto& image = object.AddComponent<engine::InterfaceImage>();
    image.SetColor(color);
    image.SetRoundness(0.5f);
    image.SetTakesInput(false);
    return image;
}

}  // namespace

void AddHealthBar(engine::Scene& scene, game::Unit& unit, engine::SceneObject& figure) {
    engine::SceneObject& bar = scene.CreateObject("HealthBar", &unit.Owner());
    bar.GetTransform().SetLocalPosition({0, kBarHeightAboveFeet, 0});
    bar.GetTransform().SetLocalScale(glm::vec3(kBarWidth / kBarUnits.x));
    auto& canvas = bar.AddComponent<engine::Canvas>(engine::CanvasSpace::World);
    canvas.SetWorldSize(kBarUnits);
    engine::SceneObject& view = scene.CreateObject("View", &bar);
    Stretch(view, {0, 0});
    Layer(scene, "Back", view, {0, 0}, kBackColor);
    engine::InterfaceImage& fill = Layer(scene, "Fill", view, {2.5f, 2.5f}, kSideFill[0]);

    auto& health = bar.AddComponent<game::HealthBar>();
    health._unit = unit;
    health._fillerImage = fill;
    health._unitScaler = figure;
    health._hurtView = view;
    health._sideColors = kSideFill;
}

}  // namespace app
