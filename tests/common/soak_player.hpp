#pragma once
// The soak's scripted player: an impatient one. It taps the field to grow the crowd, now and then
// presses merge or an upgrade, sends whatever the crowd holds to fight every few seconds (also
// while a fight is on, so small waves walk the whole field into a standing enemy), and takes
// the retry or continue offer at once. It plays far slower than the autoplay bot, and some
// levels take it twenty minutes of game time, but it reaches paths the bot does not.

#include <optional>

#include <glm/vec2.hpp>

#include "app/assembly/game_session.hpp"
#include "app/scene_file/interface_layout.hpp"

namespace test {

class SoakPlayer {
public:
    explicit SoakPlayer(app::GameSession& session) : session_(session) {}

    // One step of play: a frame, or a tap (two frames).
    void Step() {
        const double now = session_.GetScene().GetTime().Now();
        for (app::ControlId offer : {app::ControlId::Continue, app::ControlId::Retry}) {
            if (std::optional<glm::vec2> c = session_.ControlCentre(offer)) {
                Tap(*c);
                return;
            }
        }
        std::optional<glm::vec2> fight = session_.ControlCentre(app::ControlId::Fight);
        if (!fight) {
            fightShownSince_ = -1;
        } else if (fightShownSince_ < 0) {
            fightShownSince_ = now;
        } else if (now - fightShownSince_ >= kGrowSeconds) {
            Tap(*fight);
            fightShownSince_ = -1;
            return;
        }
        if (now >= nextTap_) {
            nextTap_ = now + kTapEvery;
            // Every eighth tap goes to a purchase; one that cannot be paid for does nothing.
            static constexpr app::ControlId kPurchases[] = {app::ControlId::Merge,
                                                            app::ControlId::UpgradeMaxWarriors,
                                                            app::ControlId::UpgradeIncome};
            std::optional<glm::vec2> at;
            if (++taps_ % 8 == 0) at = session_.ControlCentre(kPurchases[taps_ / 8 % 3]);
            if (!at && session_.Layout().HasFieldPoint()) at = session_.Layout().FieldPoint();
            if (at) {
                Tap(*at);
                return;
            }
        }
        session_.Frame();
    }

private:
    static constexpr double kGrowSeconds = 4;
    static constexpr double kTapEvery = 0.25;

    void Tap(glm::vec2 at) {
        session_.SetPointer(true, at);
        session_.Frame();
        session_.SetPointer(false, at);
        session_.Frame();
    }

    app::GameSession& session_;
    double fightShownSince_ = -1;  // game time the fight control showed at; -1: not shown
    double nextTap_ = 0;
    long long taps_ = 0;
};

}  // namespace test
