/*
 * Runs the default scene as a whole game session with an audio device that logs the clips started,
 * then compares the log with what the pointer did. Taps go through SetPointer and Frame, so a
 * sound is counted when the session's own input handling raised it. Counts build up over a test,
 * since nothing here clears the log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "app/assembly/game_session.hpp"
#include "app/scene_file/scene_file.hpp"
#include "common/audio_probe.hpp"
#include "economic/economic_manager.hpp"
#include "platform/audio/audio.hpp"
#include "ui/sound_board.hpp"

namespace {

using ui::SoundEffect;

// The default scene with a logging audio device.
struct SoundBoardFixture : ::testing::Test {
    SoundBoardFixture() {
        app::SceneLoad load = app::LoadDefaultScene();
        session = std::make_unique<app::GameSession>(std::move(*load.data), 3, 1.0f / 60);
        device.voicesEndAtOnce = true;
        // Goes in before Start, because the clips are made at start-up and the device has to count
        // them.
        session->GetScene().GetAudio().SetBackend(std::make_unique<test::ProbeBackend>(device));
        session->Start();
        board = session->Objects().soundBoard.Get();
    }

    // Press and release each get a frame of their own, so the session sees both changes.
    void Tap(glm::vec2 at) {
        session->SetPointer(true, at);
        session->Frame();
        session->SetPointer(false, at);
        session->Frame();
    }
    void Press(app::ControlId id) {
        const std::optional<glm::vec2> at = session->ControlCentre(id);
        // A control without a centre fails here and ends Press before the tap; the calling test
        // goes on.
        ASSERT_TRUE(at);
        Tap(*at);
    }
    void Wait(float seconds) {
        // Relies on the 1/60 s frame given to the session: 2.2 s become 132 frames.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) session->Frame();
    }
    // Starts of the effect since the log was last cleared.
    long Count(SoundEffect effect) const {
        return std::count(device.startedClips.begin(), device.startedClips.end(),
                          board->Sound(effect));
    }

    // Declared before the session so that it is destroyed after the backend that logs to it.
    test::ProbeDevice device;
    std::unique_ptr<app::GameSession> session;
    ui::SoundBoard* board = nullptr;
};

TEST_F(SoundBoardFixture, EveryEffectIsADistinctClipMadeAtStartUp) {
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(device.clips, ui::kSoundEffectCount);
    for (int i = 0; i < ui::kSoundEffectCount; ++i) {
        const auto effect = static_cast<SoundEffect>(i);
        const engine::SoundClip clip = engine::Synthesize(ui::SoundBoard::Recipe(effect));
        EXPECT_GT(clip.Seconds(), 0.02f) << i;
        EXPECT_LT(clip.Seconds(), 1.5f) << i;
    }
    EXPECT_TRUE(device.startedClips.empty());  // start-up itself is silent
}

TEST_F(SoundBoardFixture, GrowthTapsMergesAndPressesPlayTheirSounds) {
    Wait(2.2f);  // the first warrior of the cooldown
    EXPECT_EQ(Count(SoundEffect::Spawn), 1);
    Tap(session->Layout().FieldPoint());
    EXPECT_EQ(Count(SoundEffect::FieldTap), 1);
    economic::EconomicManager::Instance().ChangeCashValue(*session->Objects().gameManager, 1000);
    Press(app::ControlId::Merge);
    EXPECT_EQ(Count(SoundEffect::Merge), 1);
    // The merge sound comes on top of the control's own click, so one press starts both.
    EXPECT_EQ(Count(SoundEffect::ControlPress), 1);
    Press(app::ControlId::UpgradeIncome);
    EXPECT_EQ(Count(SoundEffect::UpgradeBought), 1);
    EXPECT_EQ(Count(SoundEffect::ControlPress), 2);
}

TEST_F(SoundBoardFixture, TheMuteControlSilencesTheRunUntilPressedAgain) {
    Press(app::ControlId::Mute);
    EXPECT_TRUE(session->GetScene().GetAudio().IsMuted());
    EXPECT_EQ(session->Objects().interface.muteIcon->Picture(), engine::PictureId::SpeakerMuted);
    // Read after the muting press, so the log must stay the same through a field tap and a
    // warrior's growth.
    const size_t before = device.startedClips.size();
    Tap(session->Layout().FieldPoint());
    Wait(2.2f);
    EXPECT_EQ(device.startedClips.size(), before);
    Press(app::ControlId::Mute);
    EXPECT_FALSE(session->GetScene().GetAudio().IsMuted());
    EXPECT_EQ(session->Objects().interface.muteIcon->Picture(), engine::PictureId::Speaker);
    EXPECT_EQ(Count(SoundEffect::ControlPress), 1);  // the press that brought the sound back
    EXPECT_EQ(Count(SoundEffect::FieldTap), 0);      // a press on the control is no field tap
}

}  // namespace
