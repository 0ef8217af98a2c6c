#include "tools/autoplay/autoplay_bot.hpp"

#include <array>
#include <cmath>
#include <utility>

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

constexpr std::array<std::pair<PlayerProfile, std::string_view>, 5> kNames{{
    {PlayerProfile::Skilled, "skilled"},
    {PlayerProfile::Impatient, "impatient"},
    {PlayerProfile::Idle, "idle"},
    {PlayerProfile::Thrifty, "thrifty"},
    {PlayerProfile::Cautious, "cautious"},
}};

// The cheapest purchase open now: a merge or a step of either track.
BotMove CheapestBuy(const GameView& view) {
    BotMove best = BotMove::None;
    float price = 0;
    auto consider = [&](BotMove move, ControlId id, float cost) {
        if (cost < 0 || !Usable(view, id)) return;
        if (best == BotMove::None || cost < price) {
            best = move;
            price = cost;
        }
    };
    consider(BotMove::Merge, ControlId::Merge, view.mergeCost);
    consider(BotMove::BuyCrowd, ControlId::UpgradeMaxWarriors, view.crowdCost);
    consider(BotMove::BuyIncome, ControlId::UpgradeIncome, view.incomeCost);
    return best;
}

}  // namespace

const std::vector<PlayerProfile>& AllProfiles() {
    static const std::vector<PlayerProfile> all = [] {
        std::vector<PlayerProfile> v;
        for (const auto& [profile, name] : kNames) v.push_back(profile);
        return v;
    }();
    return all;
}

std::string_view ProfileName(PlayerProfile profile) {
    for (const auto& [p, name] : kNames) {
        if (p == profile) return name;
    }
    return "skilled";
}

std::optional<PlayerProfile> ProfileNamed(std::string_view name) {
    for (const auto& [profile, n] : kNames) {
        if (n == name) return profile;
    }
    return std::nullopt;
}

BotMove ChooseMove(const GameView& view, const AutoplayPolicy& policy,
                   const PileMovementData& pace) {
    if (view.winShown) return Usable(view, ControlId::Continue) ? BotMove::Continue : BotMove::None;
    if (view.loseShown) return Usable(view, ControlId::Retry) ? BotMove::Retry : BotMove::None;
    if (!view.hasManager || view.stopped) return BotMove::None;
    if (policy.profile == PlayerProfile::Idle) return BotMove::None;

    // Sending the crowd while the world marches would leave it behind the next pack's start.
    const bool canSend = view.pileCount > 0 && !view.marching && Usable(view, ControlId::Fight);
    if (policy.profile == PlayerProfile::Impatient) {
        if (canSend) return BotMove::Fight;
        const BotMove buy = CheapestBuy(view);
        return buy != BotMove::None ? buy : BotMove::TapField;
    }
    // The crowd goes whole, once the enemy is near: a warrior sent alone as soon as it comes
    // only holds the pack off while it walks to its death.
    if (canSend && view.PileFull() && EnemyNear(view, policy, pace)) return BotMove::Fight;
    if (policy.profile == PlayerProfile::Thrifty)
        return view.PileFull() ? BotMove::None : BotMove::TapField;
    if (policy.profile == PlayerProfile::Cautious) {
        if (view.PileFull() && Usable(view, ControlId::Merge)) return BotMove::Merge;
        // The cheaper step or nothing: never the dearer one while the cheaper is out of reach.
        const bool crowdOpen = view.crowdCost >= 0;
        const bool incomeOpen = view.incomeCost >= 0;
        const bool crowdCheaper = crowdOpen && (!incomeOpen || view.crowdCost <= view.incomeCost);
        const BotMove step = crowdCheaper ? BotMove::BuyCrowd
                             : incomeOpen ? BotMove::BuyIncome
                                          : BotMove::None;
        if (step != BotMove::None && Usable(view, ControlOf(step))) return step;
        return view.PileFull() ? BotMove::None : BotMove::TapField;
    }
    const bool crowd = Usable(view, ControlId::UpgradeMaxWarriors) && view.crowdCost >= 0;
    if (crowd && view.crowdCost <= policy.cheapCrowdStep) return BotMove::BuyCrowd;
    // Merging frees a place in the crowd for a new warrior; while an upgrade is still to be
    // bought, cash is saved for it unless the crowd has no room left. A step dearer than many
    // merges is not worth a weak crowd while saving for it.
    auto saveFor = [&](float cost) {
        return cost >= 0 && cost <= policy.saveMerges * view.mergeCost;
    };
    const bool nothingToSaveFor = !saveFor(view.crowdCost) && !saveFor(view.incomeCost);
    if ((view.PileFull() || nothingToSaveFor) && Usable(view, ControlId::Merge))
        return BotMove::Merge;
    if (Usable(view, ControlId::UpgradeIncome) && view.incomeCost >= 0) return BotMove::BuyIncome;
    if (crowd) return BotMove::BuyCrowd;
    return view.PileFull() ? BotMove::None : BotMove::TapField;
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
