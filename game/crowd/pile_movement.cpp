#include "game/crowd/pile_movement.hpp"

#include <algorithm>

#include <glm/geometric.hpp>

#include "game/crowd/unit_pile.hpp"
#include "game/flow/game_manager.hpp"

namespace game {

void PileMovement::OnCreate() {
    _unitPile = GetComponent<UnitPile>();
    if (UnitPile* pile = _unitPile.Get())
        pile->OnPositionSeted.Add(this, &PileMovement::OnPositionSeted);
}

void PileMovement::OnDestroyed() {
    if (UnitPile* pile = _unitPile.Get())
        pile->OnPositionSeted.Remove(this, &PileMovement::OnPositionSeted);
}

void PileMovement::OnPositionSeted() {
    // Without this, a pile reset during a wait would leave two rhythms running side by side.
    _stepTimer.Stop();
    GameManager* manager = GameManager::instance.Get();
    if (manager && !manager->IsGameStopped())
        _stepTimer = StartRoutine(StepingByTimer(_countdownTimer, _stepDuration));
}

engine::Routine PileMovement::StepingByTimer(float countdownTime, float stepDuration) {
    co_await engine::WaitSeconds{std::max(countdownTime, stepDuration)};
    // During a fight the enemy holds its ground, but the rhythm goes on; so it does while a
    // retried pack waits for the crowd to fill.
    if (GameManager* manager = GameManager::instance.Get();
        manager && !manager->IsFight() && !manager->HoldsPack())
        Step();
    OnPositionSeted();
}

void PileMovement::Step() {
    UnitPile* pile = _unitPile.Get();
    GameManager* manager = GameManager::instance.Get();
    if (!pile || !manager) return;
    pile->MakeStep(_stepDistance, _stepDuration);
    // Measured as the glide starts: the distance the earlier steps reached.
    UnitPile* player = manager->PlayerPile();
    if (engine::Transform* root = player ? player->UnitsRoot() : nullptr)
        ActionByDistanceToPlayer(root->Position());
}

void PileMovement::ActionByDistanceToPlayer(glm::vec3 playerRootPosition) {
    engine::Transform* root = _unitPile ? _unitPile->UnitsRoot() : nullptr;
    GameManager* manager = GameManager::instance.Get();
    if (!root || !manager) return;
    const float d = glm::distance(root->Position(), playerRootPosition);
    if (d < _minDistanceToAutoFight) manager->ApproachFight();
    if (d < _minDistanceToGameOver) manager->GameOver();
}

}  // namespace game
