/*
 * Plays the default scene on a haptics device that only writes down pulse lengths, then compares
 * the list with the milliseconds expected: 15 for a merge, 30 for a boss's blow, 60 for a win and
 * 120 for a loss. The first test reaches its moments through presses and a fought level. The
 * others raise the manager's events by hand and read the list with no frame in between, so a pulse
 * has to be sent while its event is being raised.
 */
#include "ui/haptic_feedback.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "app/assembly/game_session.hpp"
#include "app/scene_file/scene_file.hpp"
#include "economic/economic_manager.hpp"
#include "game/flow/game_manager.hpp"
#include "platform/haptics/haptics.hpp"

namespace {

struct PulseLog final : engine::HapticsBackend {
    explicit PulseLog(std::vector<int>& log) : log_(log) {}
    void Pulse(int milliseconds) override { log_.push_back(milliseconds); }
    std::vector<int>& log_;
};

// The default scene with a device that logs every pulse.
struct HapticFixture : ::testing::Test {
    HapticFixture() {
        app::SceneLoad load = app::LoadDefaultScene();
        session = std::make_unique<app::GameSession>(std::move(*load.data), 7, 1.0f / 60);
        // Swapped in before Start, so the log covers everything from the first moment of the
        // session.
        session->GetScene().GetHaptics().SetBackend(std::make_unique<PulseLog>(pulses));
        session->Start();
        manager = session->Objects().gameManager.Get();
    }
    void Press(app::ControlId id) {
        const std::optional<glm::vec2> at = session->ControlCentre(id);
        ASSERT_TRUE(at) << static_cast<int>(id);
        session->SetPointer(true, *at);
        session->Frame();
        session->SetPointer(false, *at);
        session->Frame();
    }
    void Wait(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) session->Frame();
    }

    // Declared before the session so that it is destroyed after it: the backend inside the session
    // keeps a reference to this list.
    std::vector<int> pulses;
    std::unique_ptr<app::GameSession> session;
    game::GameManager* manager = nullptr;
};

TEST_F(HapticFixture, AMergeAndAWonLevelArePlayedAsTheyHappen) {
    Wait(2.2f);  // a second warrior to merge with
    economic::EconomicManager::Instance().ChangeCashValue(*manager, 1000);
    Press(app::ControlId::Merge);
    EXPECT_EQ(pulses, std::vector<int>{15});
    pulses.clear();
    // Level 1 wants a grown crowd: a bigger one bought, and taps to fill it (neither pulses).
    for (int i = 0; i < 5; ++i) Press(app::ControlId::UpgradeMaxWarriors);
    Press(app::ControlId::Fight);
    const glm::vec2 field = session->Layout().FieldPoint();
    for (int i = 0; i < 60 * 60 && !session->Events().gameWin; ++i) {
        // The finger is down for one frame in twenty, which makes three separate taps a second.
        session->SetPointer(i % 20 == 0, field);
        session->Frame();
    }
    ASSERT_EQ(session->Events().gameWin, 1);
    EXPECT_EQ(pulses, std::vector<int>{60});  // level 1 has no boss
}

TEST_F(HapticFixture, ABossBlowAndALossPulseAndAPlainStrikeDoesNot) {
    manager->OnStrike.Raise(game::Strike{false, false, 10, {}});
    // Changing the first flag brings no pulse; only the second one, set below, does.
    manager->OnStrike.Raise(game::Strike{true, false, 20, {}});
    EXPECT_TRUE(pulses.empty());
    manager->OnStrike.Raise(game::Strike{false, true, 10, {}});
    manager->OnGameOver.Raise();
    EXPECT_EQ(pulses, (std::vector<int>{30, 120}));
}

TEST_F(HapticFixture, NothingPulsesWhileMutedAndPulsesComeBackWithTheSound) {
    Press(app::ControlId::Mute);
    manager->OnStrike.Raise(game::Strike{false, true, 10, {}});
    manager->OnGameWin.Raise();
    manager->OnMerge.Raise();
    EXPECT_TRUE(pulses.empty());
    Press(app::ControlId::Mute);
    manager->OnMerge.Raise();
    // A single 15 shows that the events raised while muted were dropped, not saved up for later.
    EXPECT_EQ(pulses, std::vector<int>{15});
}

}  // namespace
