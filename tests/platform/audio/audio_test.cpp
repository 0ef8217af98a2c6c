/*
 * Plays short clips through an audio object whose backend is a probe device, which records the
 * clips and voices it is told to start or stop. The fixture connects the two and adds three clips;
 * its tests play them by id and compare the returned result with what reached the device. Two
 * further tests cover a backend attached after the clips and the samples that synthesis produces.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/audio_probe.hpp"
#include "platform/audio/audio.hpp"

namespace {

using engine::Audio;
using PlayResult = engine::Audio::PlayResult;
using test::ProbeBackend;
using test::ProbeDevice;

engine::SoundClip Clip() {
    return engine::Synthesize({{0, 0.01f, 440, 440}});
}

struct AudioFixture : ::testing::Test {
    // At most 2 voices for one sound and 4 in all. The device is declared before the audio object,
    // so it is built first and outlives the backend that refers to it.
    AudioFixture() : audio({2, 4}) {
        audio.SetBackend(std::make_unique<ProbeBackend>(device));
        for (int i = 0; i < 3; ++i) sounds.push_back(audio.Add(Clip()));
    }
    ProbeDevice device;
    Audio audio;
    std::vector<engine::SoundId> sounds;
};

TEST_F(AudioFixture, OneSoundHoldsAtMostItsShareOfVoicesUntilOneEnds) {
    EXPECT_EQ(audio.Play(sounds[0]), PlayResult::Played);
    EXPECT_EQ(audio.Play(sounds[0]), PlayResult::Played);
    EXPECT_EQ(audio.Play(sounds[0]), PlayResult::SoundBusy);
    EXPECT_EQ(audio.PlayingVoices(sounds[0]), 2);
    // Another sound is not held back by the busy one.
    EXPECT_EQ(audio.Play(sounds[1]), PlayResult::Played);
    // The next play has to notice the freed voice, which leaves two voices of sound 0 and one of
    // sound 1.
    device.playing[static_cast<size_t>(device.startedVoices[0])] = false;  // the first one ended
    EXPECT_EQ(audio.Play(sounds[0]), PlayResult::Played);
    EXPECT_EQ(audio.PlayingVoices(), 3);
}

TEST_F(AudioFixture, AllVoicesBusyCutsTheOldestForTheNewSound) {
    // Alternating two sounds fills all four voices without passing the share of two per sound.
    for (engine::SoundId s : {sounds[0], sounds[1], sounds[0], sounds[1]})
        ASSERT_EQ(audio.Play(s), PlayResult::Played);
    const int oldest = device.startedVoices[0];
    EXPECT_EQ(audio.Play(sounds[2]), PlayResult::Played);
    EXPECT_EQ(device.startedVoices.back(), oldest);
    EXPECT_EQ(audio.PlayingVoices(), 4);
    EXPECT_EQ(audio.PlayingVoices(sounds[0]), 1);
}

TEST_F(AudioFixture, MuteStopsWhatPlaysAndDropsPlaysUntilLifted) {
    audio.Play(sounds[0]);
    audio.Play(sounds[1]);
    audio.SetMuted(true);
    EXPECT_EQ(device.stopped.size(), 2u);
    EXPECT_EQ(audio.PlayingVoices(), 0);
    EXPECT_EQ(audio.Play(sounds[2]), PlayResult::Muted);
    EXPECT_EQ(device.startedClips.size(), 2u);
    audio.SetMuted(false);
    EXPECT_EQ(audio.Play(sounds[2]), PlayResult::Played);
    EXPECT_EQ(device.startedClips.back(), sounds[2]);
}

TEST_F(AudioFixture, UnknownSoundsAreRefused) {
    // The fixture's ids are 0 to 2, so -1 and 3 lie just outside both ends.
    EXPECT_EQ(audio.Play(-1), PlayResult::UnknownSound);
    EXPECT_EQ(audio.Play(3), PlayResult::UnknownSound);
    EXPECT_TRUE(device.startedClips.empty());
}

TEST(Audio, ABackendSetLaterGetsEveryClipAddedBefore) {
    Audio audio;
    audio.Add(Clip());
    audio.Add(Clip());
    ProbeDevice device;
    audio.SetBackend(std::make_unique<ProbeBackend>(device));
    EXPECT_EQ(device.clips, 2);
    EXPECT_EQ(audio.Play(1), PlayResult::Played);
    EXPECT_EQ(device.startedClips, std::vector<int>{1});
}

TEST(Synthesize, PeaksAtTheGivenLevelAndStartsAndEndsQuietly) {
    const engine::SoundClip clip = engine::Synthesize(
        {{0, 0.1f, 300, 600, engine::Waveform::Square}, {0.05f, 0.1f, 900, 900}}, 0.5f, 8000);
    ASSERT_EQ(clip.samples.size(), 1200u);  // 0.15 s at 8 kHz
    float peak = 0;
    for (float s : clip.samples) peak = std::max(peak, std::abs(s));
    // The tones overlap from 0.05 to 0.1 s, yet the peak is the level asked for and not the sum of
    // both.
    EXPECT_NEAR(peak, 0.5f, 1e-4f);
    EXPECT_LT(std::abs(clip.samples.front()), 0.01f);
    EXPECT_LT(std::abs(clip.samples.back()), 0.01f);
}

}  // namespace
