#include "app/assembly/game_session.hpp"

#include "platform/core/random.hpp"
#include "platform/interface/interface_rect.hpp"
#include "utils/linq_utils.hpp"

namespace app {

GameSession::GameSession(SceneData data, uint64_t seed, float frameStep)
    : data_(std::move(data)),
      seed_(seed),
      frameStep_(frameStep),
      scene_(std::make_unique<engine::Scene>()),
      layout_(data_.interface) {
    // The game's source draws the packs and the crits; the grid has its own, and so have the
    // visual effects, so that one played or not never changes the packs.
    engine::Random::Shared().Seed(seed);
    engine::Random::Effects().Seed(seed ^ 0xbf58476d1ce4e5b9ull);
    utils::LinqUtils::Source().Seed(seed ^ 0x9e3779b97f4a7c15ull);
    objects_ = AssembleScene(*scene_, data_);
    if (game::GameManager* gm = objects_.gameManager.Get()) {
        // The session outlives its scene's manager, so these listeners never dangle.
        gm->OnGameOver.Add([this] { ++events_.gameOver; });
        gm->OnResetGame.Add([this] { ++events_.resetGame; });
        gm->OnGameWin.Add([this] { ++events_.gameWin; });
        gm->OnEndPack.Add([this] { ++events_.endPack; });
        gm->OnFightStart.Add([this] { ++events_.fightStart; });
        gm->OnMerge.Add([this] { ++events_.merge; });
    }
    if (ui::GameUI* hub = objects_.interface.hub.Get())
        hub->OnMaxUnitCount.Add([this] { ++events_.maxUnitCount; });
}

void GameSession::Start() {
    scene_->Start();
}

void GameSession::Frame() {
    scene_->Step(frameStep_);
}

void GameSession::Frame(float dt) {
    scene_->Step(dt);
}

void GameSession::SetPointer(bool held, glm::vec2 position) {
    engine::PointerState& p = scene_->PointerDevice();
    p.held = held;
    p.position = position;
}

void GameSession::SetPointer(const engine::PointerState& state) {
    scene_->PointerDevice() = state;
}

// Empty when the control is absent, inactive or has no rect, so callers must check before they aim
// a press at it.
std::optional<glm::vec2> GameSession::ControlCentre(ControlId id) const {
    engine::Button* button = objects_.interface.controls[static_cast<int>(id)].Get();
    if (!button || !button->IsActive()) return std::nullopt;
    auto* rect = button->GetComponent<engine::InterfaceRect>();
    if (!rect) return std::nullopt;
    return rect->ScreenRect().Center();
}

}  // namespace app
