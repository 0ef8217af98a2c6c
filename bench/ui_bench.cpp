// Interface costs the game pays every frame: the input step (canvas walk and hit tests for the
// mouse and two fingers) and the drawing pass, over an interface of a size a busy screen has.

#include <benchmark/benchmark.h>

#include "platform/core/scene.hpp"
#include "platform/interface/button.hpp"
#include "platform/interface/canvas.hpp"
#include "platform/interface/event_system.hpp"
#include "platform/interface/fade_group.hpp"
#include "platform/interface/interface_drawer.hpp"
#include "platform/interface/interface_image.hpp"
#include "platform/interface/interface_rect.hpp"
#include "platform/interface/text_label.hpp"
#include "platform/render/render_list.hpp"

namespace {

// `panels` panels of eight buttons, each button an image with a label child.
void BuildInterface(engine::Scene& scene, int panels) {
    engine::SceneObject& root = scene.CreateObject("canvas");
    root.AddComponent<engine::Canvas>();
    for (int p = 0; p < panels; ++p) {
        engine::SceneObject& panel = scene.CreateObject("panel", &root);
        // Ten panels to a row, by integer division: panel 13 is column 3 of row 1, at (-160,
        // -640).
        panel.AddComponent<engine::InterfaceRect>().SetAnchoredPosition(
            {-400.0f + 80.0f * static_cast<float>(p % 10),
             -800.0f + 160.0f * static_cast<float>(p / 10)});
        panel.AddComponent<engine::FadeGroup>();
        panel.AddComponent<engine::InterfaceImage>();
        for (int b = 0; b < 8; ++b) {
            engine::SceneObject& button = scene.CreateObject("button", &panel);
            auto& rect = button.AddComponent<engine::InterfaceRect>();
            rect.SetSizeDelta({60, 30});
            // Buttons are 30 high but only 12 apart, from -40 up to 44, so neighbours overlap and
            // one point can lie over several of them.
            rect.SetAnchoredPosition({0, -40.0f + 12.0f * static_cast<float>(b)});
            button.AddComponent<engine::InterfaceImage>();
            button.AddComponent<engine::Button>();
            engine::SceneObject& label = scene.CreateObject("label", &button);
            label.AddComponent<engine::InterfaceRect>();
            label.AddComponent<engine::TextLabel>().SetText("Upgrade");
        }
    }
}

void ProcessInput(benchmark::State& state) {
    engine::Scene scene;
    const int panels = static_cast<int>(state.range(0));
    BuildInterface(scene, panels);
    scene.Start();
    engine::PointerState& device = scene.PointerDevice();
    // Both fingers stay down at fixed points for the whole run; only the mouse changes between
    // passes.
    device.touches = {{0, {300, 900}}, {1, {700, 1200}}};
    float x = 0;
    for (auto _ : state) {
        // Moves 7 a pass and wraps only after passing 1080: 1078 goes on to 1085, then back to 0.
        // The sweep keeps the hit tests from repeating one point.
        x = x > 1080 ? 0 : x + 7;
        device.position = {x, 960};
        // Flipping the button each pass makes presses and releases alternate, so both kinds of
        // change are in the measured time.
        device.held = !device.held;
        scene.SampleInput();
        benchmark::DoNotOptimize(scene.Events().IsPointerOverInterface());
    }
    // The canvas is 1; each panel adds itself, eight buttons and eight labels, 17 in all. So 4
    // panels make 69 objects and 20 make 341.
    state.counters["objects"] = static_cast<double>(1 + panels * 17);
}
BENCHMARK(ProcessInput)->Arg(4)->Arg(20)->Unit(benchmark::kMicrosecond);

void DrawInterface(benchmark::State& state) {
    engine::Scene scene;
    const int panels = static_cast<int>(state.range(0));
    BuildInterface(scene, panels);
    scene.Start();
    engine::RenderList list;
    for (auto _ : state) {
        // One list serves all passes, so it is emptied before each drawing; otherwise items of
        // earlier passes could pile up in it.
        list.Clear();
        engine::InterfaceDrawer::Draw(scene, list);
        benchmark::DoNotOptimize(list.ui.data());
    }
    // Read after the loop, so this is the size of the last pass's list, not a sum over passes.
    state.counters["items"] = static_cast<double>(list.ui.size());
}
BENCHMARK(DrawInterface)->Arg(4)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
