#include "app/assembly/health_bar_look.hpp"

#include "game/units/health_bar.hpp"
#include "platform/interface/canvas.hpp"
#include "platform/interface/interface_image.hpp"
#include "platform/interface/interface_rect.hpp"

namespace app {
namespace {

// In the warrior's local units before its tier scale (the figure is about 0.3 tall).
constexpr float kBarHeightAboveFeet = 0.42f;
constexpr float kBarWidth = 0.26f;
constexpr glm::vec2 kBarUnits{100, 16};  // the canvas's own units: width, height
constexpr glm::vec4 kBackColor{0.12f, 0.1f, 0.1f, 0.75f};
constexpr glm::vec4 kFillColor{0.9f, 0.2f, 0.16f, 1};

engine::InterfaceImage& Layer(engine::Scene& scene, const char* name, engine::SceneObject& bar,
                              glm::vec2 inset, glm::vec4 color) {
    engine::SceneObject& object = scene.CreateObject(name, &bar);
    // Stretched over the bar, less the inset on every side.
    object.AddComponent<engine::InterfaceRect>().SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f},
                                                           -2.0f * inset);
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
    Layer(scene, "Back", bar, {0, 0}, kBackColor);
    engine::InterfaceImage& fill = Layer(scene, "Fill", bar, {3, 3}, kFillColor);

    auto& health = bar.AddComponent<game::HealthBar>();
    health._unit = unit;
    health._fillerImage = fill;
    health._unitScaler = figure;
}

}  // namespace app
