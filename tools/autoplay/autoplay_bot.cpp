#include "tools/autoplay/autoplay_bot.hpp"

#include <cmath>

#include "app/run/script_player.hpp"

namespace app {
namespace {

bool Usable(const GameView& view, ControlId id) {
    const ControlView& c = view.Control(id);
    return c.shown && c.interactable;
}

bool EnemyNear(const GameView& view, const AutoplayPolicy& policy, const PileMovementData& pace) {
    if (view.enemyDistance < 0 || view.enemies == 0) return false;
    const float near = pace.minDistanceToAutoFight + policy.nearSteps * std::abs(pace.stepDistance);
    return view.enemyDistance < near;
}

ControlId ControlOf(BotMove move) {
    switch (move) {
        case BotMove::Fight:
            return ControlId::Fight;
        case BotMove::Merge:
            return ControlId::Merge;
        case BotMove::BuyCrowd:
            return ControlId::UpgradeMaxWarriors;
        case BotMove::BuyIncome:
            return ControlId::UpgradeIncome;
        case BotMove::Retry:
            return ControlId::Retry;
        default:
            return ControlId::Continue;
    }
}

}  // namespace

BotMove ChooseMove(const GameView& view, const AutoplayPolicy& policy,
                   const PileMovementData& pace) {
    if (view.winShown) return Usable(view, ControlId::Continue) ? BotMove::Continue : BotMove::None;
    if (view.loseShown) return Usable(view, ControlId::Retry) ? BotMove::Retry : BotMove::None;
    if (!view.hasManager || view.stopped) return BotMove::None;

    // Sending the crowd while the world marches would leave it behind the next pack's start.
    const bool canSend = view.pileCount > 0 && !view.marching && Usable(view, ControlId::Fight);
    // With warriors already fighting, the enemy holds still nearby: single reinforcements would
    // only trickle in and die, so the pile goes once it is full.
    if (canSend && view.fighters == 0 && EnemyNear(view, policy, pace)) return BotMove::Fight;

    const bool crowd = Usable(view, ControlId::UpgradeMaxWarriors) && view.crowdCost >= 0;
    if (crowd && view.crowdCost <= policy.cheapCrowdStep) return BotMove::BuyCrowd;
    // Merging frees a place in the crowd for a new warrior; while an upgrade is still to be
    // bought, cash is saved for it unless the crowd has no room left.
    const bool nothingToSaveFor = view.crowdCost < 0 && view.incomeCost < 0;
    if ((view.PileFull() || nothingToSaveFor) && Usable(view, ControlId::Merge))
        return BotMove::Merge;
    if (Usable(view, ControlId::UpgradeIncome) && view.incomeCost >= 0) return BotMove::BuyIncome;
    if (crowd) return BotMove::BuyCrowd;
    if (view.PileFull()) return canSend ? BotMove::Fight : BotMove::None;
    return BotMove::TapField;
}

AutoplayBot::AutoplayBot(GameSession& session, AutoplayPolicy policy)
    : session_(session), policy_(policy) {}

BotMove AutoplayBot::Step() {
    const double now = session_.GetScene().GetTime().Now();
    if (now + 1e-6 < nextMove_) {
        session_.Frame();
        return BotMove::None;
    }
    nextMove_ = now + policy_.moveInterval;
    const BotMove move = ChooseMove(ReadGameView(session_), policy_, session_.Data().pileMovement);
    Perform(move);
    return move;
}

void AutoplayBot::Perform(BotMove move) {
    if (move == BotMove::None) {
        session_.Frame();
        return;
    }
    if (move == BotMove::TapField) {
        // The scene may cover the whole field; then growing waits for the cooldown alone.
        if (session_.Layout().HasFieldPoint()) {
            PlayTap(session_, session_.Layout().FieldPoint());
        } else {
            session_.Frame();
        }
        return;
    }
    if (std::optional<glm::vec2> centre = session_.ControlCentre(ControlOf(move))) {
        PlayTap(session_, *centre);
    } else {
        session_.Frame();
    }
}

}  // namespace app
