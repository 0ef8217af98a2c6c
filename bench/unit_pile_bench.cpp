// Filling a crowd: every add re-sends each unit to its slot (one glide tween per unit), so a
// full crowd of n costs about n^2 / 2 glides. The goal is under 1 ms to fill 64 warriors, well
// past the largest crowd a scene lets in; 256 shows the quadratic growth.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "game/crowd/unit_pile.hpp"
#include "game/units/unit.hpp"
#include "platform/scene.hpp"

namespace {

void BM_FillPile(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::unique_ptr<engine::Scene> owned;
    for (auto _ : state) {
        state.PauseTiming();
        owned.reset();  // the last round's teardown is not the pile's cost
        owned = std::make_unique<engine::Scene>();
        engine::Scene& scene = *owned;
        engine::SceneObject& object = scene.CreateObject("Pile");
        engine::SceneObject& units = scene.CreateObject("Units", &object);
        auto& pile = object.AddComponent<game::UnitPile>();
        pile._unitsRoot = units.GetTransform();
        pile._rectSize = {4, 4};  // 256 cells
        scene.Start();
        pile.Init(nullptr);
        std::vector<game::Unit*> made;
        for (int i = 0; i < count; ++i)
            made.push_back(&scene.CreateObject("Warrior", &units).AddComponent<game::Unit>());
        state.ResumeTiming();

        for (game::Unit* unit : made) pile.AddToPile(*unit);
        benchmark::DoNotOptimize(pile.Count());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FillPile)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);

}  // namespace
