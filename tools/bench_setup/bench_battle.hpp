#pragma once
// A pitched battle for measuring: two blocks of warriors whose front ranks are within reach, the
// player's side walking in from behind, fought from the first blow until one side is wiped out.
// The fight benchmark times it; the window's --bench-battle shows it. The game is the one the
// program builds (the session, from the default scene) with the battle's layer of scene data over
// it, so the scene's validation decides how large a battle may be.

#include <cstddef>

#include "app/assembly/game_session.hpp"
#include "app/scene_file/scene_file.hpp"
#include "platform/core/ref.hpp"

namespace game {
class GameManager;
}

namespace app {

// The battle's scene over the default one, for `perSide` warriors a side: the default's first
// warrior as the player's tier and a raider of the other side whose blade hurts, with few hit
// points so that a battle of thousands ends within a few hundred frames; piles and a crowd limit
// that hold a side; the enemy crowd standing still. Faults as the loader gives them (a side past
// what a scene may field among them).
SceneLoad LoadBenchBattle(int perSide);

class BenchBattle {
public:
    // Fills a started session, made from LoadBenchBattle(perSide)'s data, with both sides and
    // starts the fight; throws std::invalid_argument for a session without the battle's pack. The
    // packs that follow, and the battle's own on a retry, are of at most kChunk warriors.
    BenchBattle(GameSession& session, int perSide);

    // Warriors a pack has while the sides are filled.
    static constexpr int kChunk = 50;

    size_t Alive() const;
    bool Over() const;

private:
    engine::Ref<game::GameManager> manager_;
};

}  // namespace app
