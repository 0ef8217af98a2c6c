/*
 * Runs whole sessions on an audio device that logs the clips it is told to start, and compares
 * that log with what happened in the game. Some tests count the starts of an effect after a few
 * presses. The fight test goes frame by frame: listeners count the events raised during a frame,
 * Frame() stores those counts beside the clips started in it, and the two must agree for each
 * fight effect. Input therefore has to go through the Frame, Tap, Press and Wait of SoundRun,
 * since frames run directly on the session would not be split up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/assembly/game_session.hpp"
#include "app/scene_file/scene_file.hpp"
#include "common/audio_probe.hpp"
#include "common/test_data.hpp"
#include "economic/economic_manager.hpp"
#include "platform/audio/audio.hpp"
#include "ui/sound_board.hpp"

namespace {

using ui::SoundEffect;

// What the game raised in one frame, and what the board asked the device to start then.
struct HeardFrame {
    // How often each effect's event was raised, indexed by the effect's number. Effects that
    // Listen() does not cover stay at 0.
    std::array<int, ui::kSoundEffectCount> raised{};
    std::vector<int> started;  // clips
};

// The default scene (or a scene file over it) with a logging audio device; each frame notes
// the fight's events and the sounds started.
struct SoundRun {
    // With no file name the default scene is used. The probe goes in before Start so that the
    // clips made at start-up are counted too.
    explicit SoundRun(const std::string& sceneFile = {}) {
        app::SceneLoad load =
            sceneFile.empty() ? app::LoadDefaultScene() : app::LoadSceneFile(sceneFile);
        EXPECT_TRUE(load.Ok());
        session = std::make_unique<app::GameSession>(std::move(*load.data), 3, 1.0f / 60);
        device.voicesEndAtOnce = true;
        session->GetScene().GetAudio().SetBackend(std::make_unique<test::ProbeBackend>(device));
        session->Start();
        board = session->Objects().soundBoard.Get();
        Listen();
    }

    void Frame() {
        // The device's log only grows, so whatever lies past this size after the frame was started
        // by the frame.
        const size_t before = device.startedClips.size();
        session->Frame();
        now.started.assign(device.startedClips.begin() + static_cast<long>(before),
                           device.startedClips.end());
        // Stores the finished frame and leaves an empty one for the listeners to fill during the
        // next.
        frames.push_back(std::exchange(now, {}));
    }
    void Tap(glm::vec2 at) {
        session->SetPointer(true, at);
        Frame();
        session->SetPointer(false, at);
        Frame();
    }
    void Press(app::ControlId id) {
        const std::optional<glm::vec2> at = session->ControlCentre(id);
        // A failed assertion leaves only Press, not the test that called it.
        ASSERT_TRUE(at);
        Tap(*at);
    }
    void Wait(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) Frame();
    }
    // Starts of the effect since the log was last cleared.
    long Count(SoundEffect effect) const {
        // Effects are told apart by the clip the board holds for them, so this count relies on no
        // two effects sharing a clip.
        return std::count(device.startedClips.begin(), device.startedClips.end(),
                          board->Sound(effect));
    }

    // Declared before the session so that it outlives the backend, which writes into it.
    test::ProbeDevice device;
    std::unique_ptr<app::GameSession> session;
    ui::SoundBoard* board = nullptr;
    HeardFrame now;
    std::vector<HeardFrame> frames;

private:
    // The listeners keep the address of this object and write into its current frame, so a
    // SoundRun must stay where it was built while its session lives.
    void Listen() {
        game::GameManager& m = *session->Objects().gameManager;
        const auto count = [this](SoundEffect e) {
            // The effect is captured by value because the parameter is gone by the time the event
            // is raised.
            return [this, e] { ++now.raised[static_cast<size_t>(e)]; };
        };
        m.OnStrike.Add([this](const game::Strike& strike) {
            // A strike counts as critical or as plain, never as both, so a critical one that also
            // started the plain sound would fail the fight test.
            ++now.raised[static_cast<size_t>(strike.critical ? SoundEffect::CriticalHit
                                                             : SoundEffect::Strike)];
        });
        m.OnUnitDeath.Add(count(SoundEffect::Death));
        m.OnEndPack.Add(count(SoundEffect::PackCleared));
        m.OnGameWin.Add(count(SoundEffect::Victory));
        m.OnGameOver.Add(count(SoundEffect::Defeat));
        session->Objects().interface.hub->OnCoinArrived.Add(count(SoundEffect::CoinArrival));
    }
};

// SoundRun knows nothing of the test class, which lets the fight test build one for each scene
// file while these tests share the default scene.
struct SoundBoardFixture : ::testing::Test, SoundRun {};

TEST_F(SoundBoardFixture, EveryEffectIsADistinctClipMadeAtStartUp) {
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(device.clips, ui::kSoundEffectCount);
    for (int i = 0; i < ui::kSoundEffectCount; ++i) {
        const auto effect = static_cast<SoundEffect>(i);
        // Made again from the recipe just to measure it: each effect must last more than 0.02 s
        // and less than 1.5 s.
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
    // A press that works gives two sounds, the click and the effect of what it did.
    EXPECT_EQ(Count(SoundEffect::ControlPress), 1);
    Press(app::ControlId::UpgradeIncome);
    EXPECT_EQ(Count(SoundEffect::UpgradeBought), 1);
    // The log is not cleared in between, so this is the merge press and the upgrade press
    // together.
    EXPECT_EQ(Count(SoundEffect::ControlPress), 2);
}

TEST_F(SoundBoardFixture, APressOnAControlThatCannotActGivesTheDullSoundNotTheClick) {
    Press(app::ControlId::Merge);  // no cash, no pair
    EXPECT_EQ(Count(SoundEffect::Refused), 1);
    EXPECT_EQ(Count(SoundEffect::ControlPress), 0);
}

TEST_F(SoundBoardFixture, TheMuteControlSilencesTheRunUntilPressedAgain) {
    Press(app::ControlId::Mute);
    EXPECT_TRUE(session->GetScene().GetAudio().IsMuted());
    EXPECT_EQ(session->Objects().interface.muteIcon->Picture(), engine::PictureId::SpeakerMuted);
    // Taken after the muting press, so the check below covers only the tap and the wait. That wait
    // is long enough for a warrior to spawn, which would be heard if the sound were on.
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

// Each fight sound starts in the frame its event is raised, once however often it is raised
// then, and never without it: a swapped, doubled, missing or wrong sound fails here. The pinned
// numbers make the first level a short fight that the crowd wins; the ogre beats a lone warrior.
TEST(FightSounds, EachSoundStartsOnceInTheFrameItsMomentHappens) {
    struct Case {
        const char* name;
        const char* scene;
        // The scripts capture nothing, so they convert to plain function pointers and get the run
        // as their argument.
        void (*play)(SoundRun&);
        bool won;
    };
    const Case cases[] = {
        {"won", "pinned_numbers.json",
         [](SoundRun& r) {
             // One Fight press for each of the three packs, with waits for the crowd to refill and
             // crowd upgrades in between. The timings fit the numbers pinned in the scene file, so
             // a change to either can turn the win into a loss.
             r.Wait(5);
             r.Press(app::ControlId::Fight);
             r.Wait(4);
             r.Press(app::ControlId::UpgradeMaxWarriors);
             for (int i = 0; i < 3; ++i) {
                 r.Tap(r.session->Layout().FieldPoint());
                 r.Wait(0.2f);
             }
             r.Wait(2);
             r.Press(app::ControlId::Fight);
             r.Wait(5);
             r.Press(app::ControlId::UpgradeMaxWarriors);
             r.Wait(3);
             r.Press(app::ControlId::Fight);
             r.Wait(8);
         },
         true},
        {"lost", "ogre_first.json", [](SoundRun& r) { r.Wait(30); }, false},
    };
    // Only effects that Listen() counts belong here. Any other would show starts with nothing
    // raised and fail the comparison below.
    const SoundEffect fight[] = {SoundEffect::Strike,      SoundEffect::CriticalHit,
                                 SoundEffect::Death,       SoundEffect::CoinArrival,
                                 SoundEffect::PackCleared, SoundEffect::Victory,
                                 SoundEffect::Defeat};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoundRun run(test::DataDir() + "/scenes/" + c.scene);
        c.play(run);
        std::array<int, ui::kSoundEffectCount> framesWith{};
        for (size_t f = 0; f < run.frames.size(); ++f) {
            const HeardFrame& heard = run.frames[f];
            for (const SoundEffect e : fight) {
                const auto i = static_cast<size_t>(e);
                const long starts =
                    std::count(heard.started.begin(), heard.started.end(), run.board->Sound(e));
                // Three strikes landing in one frame give a raised count of 3 and must still start
                // the sound once; a frame with none must not start it.
                EXPECT_EQ(starts, heard.raised[i] > 0 ? 1 : 0)
                    << "effect " << i << " in frame " << f << ", raised " << heard.raised[i];
                // Adds 1 for a frame however often the event was raised in it, so these totals are
                // frames, not events.
                framesWith[i] += heard.raised[i] > 0;
            }
        }
        const auto with = [&](SoundEffect e) { return framesWith[static_cast<size_t>(e)]; };
        // The run has the moments it is meant to have.
        EXPECT_GT(with(SoundEffect::Strike), 0);
        EXPECT_GT(with(SoundEffect::Death), 0);
        EXPECT_EQ(with(SoundEffect::Victory), c.won ? 1 : 0);
        // A win allows no defeat at all, while the losing run may be beaten more than once in its
        // 30 s.
        EXPECT_EQ(with(SoundEffect::Defeat) > 0, !c.won);
        if (c.won) {
            EXPECT_GT(with(SoundEffect::CriticalHit), 0);
            EXPECT_GT(with(SoundEffect::CoinArrival), 0);
            EXPECT_EQ(with(SoundEffect::PackCleared), 3);
        }
    }
}

}  // namespace
