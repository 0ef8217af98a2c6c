// Filling a crowd: every add re-sends each unit to its slot (one glide tween per unit), so a
// full crowd of n costs about n^2 / 2 glides. The goal is under 1 ms to fill 64 warriors, well
// past the largest crowd a scene lets in; 256 shows the quadratic growth. A merge lays the crowd
// out in one pass.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "game/crowd/unit_pile.hpp"
#include "game/flow/game_manager.hpp"
#include "game/units/unit.hpp"
#include "game/units/unit_collection.hpp"
#include "game/units/unit_settings.hpp"
#include "platform/core/scene.hpp"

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

// One merge in a crowd of N tier-0 warriors (bare units, two tiers): the pair goes, the new unit
// is made and the crowd is laid out again. The goal is under 2 ms for 200, a frame's small share.
void BM_MergePile(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Scene scene;
    engine::SceneObject& object = scene.CreateObject("Pile");
    engine::SceneObject& units = scene.CreateObject("Units", &object);
    auto& pile = object.AddComponent<game::UnitPile>();
    pile._unitsRoot = units.GetTransform();
    pile._rectSize = {4, 4};  // 256 cells
    // Left inactive: the merge only needs it to report deaths to.
    engine::SceneObject& managerObject = scene.CreateObject("Manager");
    managerObject.SetActive(false);
    auto& manager = managerObject.AddComponent<game::GameManager>();
    game::UnitCollection catalogue;
    for (int tier = 0; tier < 2; ++tier) {
        engine::SceneObject& warrior = scene.CreateTemplate("Warrior");
        warrior.AddComponent<game::Unit>();
        auto settings = std::make_shared<game::UnitSettings>();
        settings->_unitTemplate = warrior;
        catalogue._units.push_back(settings);
    }
    scene.Start();
    pile.Init(&manager);

    for (auto _ : state) {
        state.PauseTiming();
        // Back to N of tier 0, every earlier glide and destroyed unit gone.
        for (auto& ref : pile.Flush())
            if (game::Unit* unit = ref.Get()) scene.Destroy(unit->Owner());
        for (int i = 0; i < count; ++i)
            if (game::Unit* unit = catalogue.CreateUnit(0, units.GetTransform(), std::nullopt,
                                                        std::nullopt, manager))
                pile.AddToPile(*unit);
        scene.Step(1.0f);
        state.ResumeTiming();

        pile.Merge(catalogue);
        benchmark::DoNotOptimize(pile.Count());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_MergePile)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
