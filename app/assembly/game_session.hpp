#pragma once
// One run of the game on the engine: the loaded scene data, the assembled scene, the seed and
// the frame step. The headless runner, the window and the tests all drive the game through it.

#include <cstdint>
#include <memory>
#include <optional>

#include <glm/vec2.hpp>

#include "app/assembly/scene_assembly.hpp"
#include "app/scene_file/interface_layout.hpp"
#include "app/scene_file/scene_data.hpp"
#include "platform/core/scene.hpp"

namespace app {

class GameSession {
public:
    // Seeds every random source of the process with `seed` and builds the scene; Start runs
    // the creation hooks.
    GameSession(SceneData data, uint64_t seed, float frameStep);
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    void Start();
    // One frame of frameStep seconds, with the pointer as it is set now.
    void Frame();
    // One frame of dt seconds (the window's real frame time).
    void Frame(float dt);

    // The primary pointer, in reference-screen pixels (origin bottom left).
    void SetPointer(bool held, glm::vec2 position);
    // The primary pointer and every finger on a touch screen.
    void SetPointer(const engine::PointerState& state);

    // The centre of a control when it is shown, in screen pixels.
    std::optional<glm::vec2> ControlCentre(ControlId id) const;
    const InterfaceLayout& Layout() const { return layout_; }

    engine::Scene& GetScene() { return *scene_; }
    const SceneData& Data() const { return data_; }
    const AssembledScene& Objects() const { return objects_; }
    uint64_t Seed() const { return seed_; }

    // How often each of the game manager's events, and the hub's full-crowd event, was raised
    // since the session began.
    struct EventCounts {
        long long gameOver = 0, resetGame = 0, gameWin = 0, endPack = 0, fightStart = 0, merge = 0;
        long long maxUnitCount = 0;
    };
    const EventCounts& Events() const { return events_; }

private:
    SceneData data_;
    uint64_t seed_;
    float frameStep_;
    std::unique_ptr<engine::Scene> scene_;
    AssembledScene objects_;
    InterfaceLayout layout_;
    EventCounts events_;
};

}  // namespace app
