#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/core/scene.hpp"
#include "platform/interface/text_label.hpp"
#include "ui/game_ui.hpp"

// Every heap allocation of the process goes through here, so the loop can report how many it
// made per call. Kept out of line: inlined into a caller, GCC pairs `new` with the free() below
// and warns of a mismatch.
namespace {
std::atomic<long long> g_allocations{0};
}

[[gnu::noinline]] void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) {
    return operator new(size);
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

struct Paint {
    float value;
    const char* format;
};

// What the counters see: prices, levels, cash, the spawn rate and "MAX".
constexpr std::array<Paint, 8> kPaints = {{{20, "{0:#}$"},
                                           {1500, "{0:#}$"},
                                           {3, "{0} lvl"},
                                           {2.5e6f, ""},
                                           {0.5f, "{0:#,##0.00}/sec"},
                                           {-1, "MAX"},
                                           {7.3e12f, ""},
                                           {999, "{0:#}$"}}};

void BM_RepaintCounter(benchmark::State& state) {
    const long long atSetup = g_allocations.load();
    engine::Scene scene;
    auto& hub = scene.CreateObject("hub").AddComponent<ui::GameUI>();
    auto& label = scene.CreateObject("label", &hub.Owner()).AddComponent<engine::TextLabel>();
    hub._counters.push_back({ui::CounterType::Money, label});
    scene.Start();
    // Warm up: every buffer grows to the longest text once.
    for (const Paint& p : kPaints) hub.RepaintCounter(ui::CounterType::Money, p.value, p.format);

    const long long before = g_allocations.load();
    std::size_t i = 0;
    for (auto _ : state) {
        const Paint& p = kPaints[i];
        hub.RepaintCounter(ui::CounterType::Money, p.value, p.format, true);
        benchmark::DoNotOptimize(label.Text().data());
        i = (i + 1) % kPaints.size();
    }
    const long long made = g_allocations.load() - before;
    // Non-zero: shows the counter sees the process's allocations.
    state.counters["setup_allocs"] = static_cast<double>(before - atSetup);
    state.counters["allocs_per_call"] =
        benchmark::Counter(static_cast<double>(made) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RepaintCounter);

}  // namespace
