#pragma once

#include <glm/vec3.hpp>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/routine.hpp"

namespace game {

class UnitPile;

// Steps the enemy crowd toward the player's crowd at a fixed rhythm while no fight runs, and
// after each step starts the fight or loses the level by distance. Sits beside the enemy pile
// and must be created before the game manager: the manager's creation step already resets the
// pile, which is what starts the stepping.
class PileMovement : public engine::ComponentOf<PileMovement> {
public:
    // Scene values.
    float _countdownTimer{};  // seconds before each step; never shorter than _stepDuration
    float _stepDistance{};
    float _stepDuration{};
    float _minDistanceToAutoFight{};  // between the two units roots, strictly below
    float _minDistanceToGameOver{};   // below this the level is lost

    bool IsStepping() const { return _stepTimer.IsRunning(); }

    void OnCreate() override;
    void OnDestroyed() override;

private:
    // The pile was reset for a new pack: the rhythm starts afresh.
    void OnPositionSeted();
    engine::Routine StepingByTimer(float countdownTime, float stepDuration);
    void Step();
    void ActionByDistanceToPlayer(glm::vec3 playerRootPosition);

    engine::RoutineHandle _stepTimer;
    engine::Ref<UnitPile> _unitPile;
};

}  // namespace game
