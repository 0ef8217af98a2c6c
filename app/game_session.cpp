/*
 * Owns the scene and its data, assembles the world on construction, then starts it, steps it by a
 * fixed time and feeds it pointer input.
 */
#include "app/game_session.hpp"

#include "platform/random.hpp"

namespace app {

GameSession::GameSession(SceneData data, uint64_t seed, float frameStep)
    : data_(std::move(data)),
      seed_(seed),
      frameStep_(frameStep),
      scene_(std::make_unique<engine::Scene>()),
      layout_(data_.interface) {
    // Seeding comes before assembly, so random draws made while building also follow the seed.
    engine::Random::Shared().Seed(seed);
    objects_ = AssembleScene(*scene_, data_);
}

void GameSession::Start() {
    scene_->Start();
}

void GameSession::Frame() {
    scene_->Step(frameStep_);
}

void GameSession::SetPointer(bool held, glm::vec2 position) {
    engine::PointerState& p = scene_->PointerDevice();
    p.held = held;
    p.position = position;
}

std::optional<glm::vec2> GameSession::ControlCentre(ControlId id) const {
    // Until the interface hub switches screens, the main screen is the one shown.
    switch (id) {
        // These two get no position, so callers must handle an empty result.
        case ControlId::Retry:
        case ControlId::Continue:
            return std::nullopt;
        default:
            return layout_.Control(id).Center();
    }
}

}  // namespace app
