#include "tools/bench_setup/bench_builders.hpp"

#include "tools/bench_setup/bench_battle.hpp"
#include "tools/bench_setup/bench_crowd.hpp"

namespace app {

BenchBuilders MeasuringBuilders() {
    BenchBuilders builders;
    builders.battleScene = LoadBenchBattle;
    // The battle object only starts the fight: the game plays it from there.
    builders.startBattle = [](GameSession& session, int perSide) {
        return static_cast<int>(BenchBattle(session, perSide).Alive());
    };
    builders.standCrowd = SpawnBenchCrowd;
    return builders;
}

}  // namespace app
