#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/game_session.hpp"
#include "app/scene_file.hpp"
#include "app/snapshot.hpp"
#include "platform/object.hpp"
#include "platform/tweens.hpp"
#include "ui/game_ui.hpp"

namespace {

// The counts a leak would make grow from level to level.
constexpr const char* kCountNames[] = {"Object::LiveCount", "Scene::ObjectCount",
                                       "Tweens::ActiveCount", "GameUI::Sequences",
                                       "Routines().Count"};
using Counts = std::array<size_t, std::size(kCountNames)>;

Counts CountsOf(app::GameSession& session) {
    engine::Scene& scene = session.GetScene();
    return {engine::Object::LiveCount(), scene.ObjectCount(), scene.GetTweens().ActiveCount(),
            ui::GameUI::Sequences.size(), scene.Routines().Count()};
}

void KeepLargest(Counts& into, const Counts& counts) {
    for (size_t i = 0; i < into.size(); ++i) into[i] = std::max(into[i], counts[i]);
}

int LevelsToPlay() {
    const char* text = std::getenv("CROWDFORGE_SOAK_LEVELS");
    if (!text || !*text) return 5;
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    if (*end != '\0' || n < 1 || n > 100000) {
        ADD_FAILURE() << "CROWDFORGE_SOAK_LEVELS must be a whole number from 1 to 100000, got \""
                      << text << "\"";
        return 0;
    }
    return static_cast<int>(n);
}

// Plays like an impatient player: taps the field to grow the crowd, now and then presses merge
// or an upgrade, sends the crowd to fight a few seconds after the fight control shows, and
// takes the retry or continue offer at once.
class Player {
public:
    explicit Player(app::GameSession& session) : session_(session) {}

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

TEST(Soak, CountsStayBoundedFromLevelToLevel) {
    const int levels = LevelsToPlay();
    app::SceneLoad load = app::LoadDefaultScene();
    ASSERT_TRUE(load.Ok());
    app::GameSession session(std::move(*load.data), 5, 1.0f / 60.0f);
    session.Start();
    session.Frame();
    const Counts atStart = CountsOf(session);
    Counts largestAtLevelStart = atStart, largestInPlay = atStart;
    Counts firstLevelPeak = atStart;  // the busiest moment of the first level
    Player player(session);

    // A level, won or lost, ends well within this much game time; one that does not is stuck.
    constexpr double kLevelBudget = 600;
    int ended = 0;
    double levelStart = 0;
    long long results = 0;  // wins and losses seen
    long long resets = session.Events().resetGame;
    bool awaitingReset = false;  // a level was won or lost; the next one begins at the reset
    while (ended < levels) {
        player.Step();
        const double now = session.GetScene().GetTime().Now();
        const Counts inPlay = CountsOf(session);
        KeepLargest(largestInPlay, inPlay);
        if (ended == 0) KeepLargest(firstLevelPeak, inPlay);
        const app::GameSession::EventCounts& e = session.Events();
        if (e.gameWin + e.gameOver > results) {
            results = e.gameWin + e.gameOver;
            awaitingReset = true;
        }
        if (awaitingReset && e.resetGame > resets) {
            resets = e.resetGame;
            awaitingReset = false;
            ++ended;
            levelStart = now;
            session.Frame();  // objects destroyed by the reset leave at the frame's end
            const Counts level = CountsOf(session);
            KeepLargest(largestAtLevelStart, level);
            // A level starts with one warrior and its first pack: never twice what the first
            // level needed at its busiest (later packs are larger, hence the slack).
            for (size_t i = 0; i < level.size(); ++i) {
                ASSERT_LE(level[i], 2 * firstLevelPeak[i] + 64)
                    << kCountNames[i] << " at the start of level " << ended + 1
                    << " has outgrown the first level";
            }
        }
        if (now - levelStart > kLevelBudget) {
            ADD_FAILURE() << "level " << ended + 1 << " did not end within " << kLevelBudget
                          << " s of game time; the game as it stands:\n"
                          << app::WriteSnapshotLine(app::TakeSnapshot(session));
            break;
        }
    }
    std::printf("soak: %d of %d levels ended (%lld wins), %.0f s of game time\n", ended, levels,
                session.Events().gameWin, session.GetScene().GetTime().Now());
    std::printf("soak: %-22s %8s %12s %8s\n", "count", "at start", "level start", "in play");
    for (size_t i = 0; i < atStart.size(); ++i) {
        std::printf("soak: %-22s %8zu %12zu %8zu\n", kCountNames[i], atStart[i],
                    largestAtLevelStart[i], largestInPlay[i]);
    }
}

}  // namespace
