/*
 * Keeps a table of voices beside the backend's own and decides which voice a new sound gets. Voice
 * i in the table is voice i of the backend, and a SoundId is both an index into clips_ and the
 * backend's clip number. Reclaim polls the backend for finished voices, so it runs before voices
 * are counted or chosen.
 */
#include "platform/audio/audio.hpp"

#include <algorithm>
#include <cassert>
#include <utility>

namespace engine {

Audio::Audio(VoiceLimits limits)
    : limits_(limits), backend_(std::make_unique<SilentAudioBackend>()) {
    assert(limits_.perSound >= 1 && limits_.total >= 1);
    // At least one voice exists even with asserts compiled out, so the search for the oldest in
    // Play has an element to find.
    voices_.resize(static_cast<size_t>(std::max(limits_.total, 1)));
}

Audio::~Audio() = default;

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
    // Clips are added again in their original order so existing SoundIds stay valid; the voices
    // are freed because what they tracked belonged to the old backend.
    for (const SoundClip& clip : clips_) backend_->AddClip(clip);
    for (Voice& v : voices_) v.sound = -1;
}

SoundId Audio::Add(SoundClip clip) {
    backend_->AddClip(clip);
    clips_.push_back(std::move(clip));
    return static_cast<SoundId>(clips_.size() - 1);
}

void Audio::Reclaim() {
    for (size_t i = 0; i < voices_.size(); ++i)
        if (voices_[i].sound >= 0 && !backend_->IsPlaying(static_cast<int>(i)))
            voices_[i].sound = -1;
}

Audio::PlayResult Audio::Play(SoundId sound, float gain, float pitch) {
    if (sound < 0 || static_cast<size_t>(sound) >= clips_.size()) return PlayResult::UnknownSound;
    if (muted_) return PlayResult::Muted;
    // Without this, finished voices would still count against perSound: with a limit of 3, three
    // ended plays would block a fourth.
    Reclaim();
    const auto same = std::count_if(voices_.begin(), voices_.end(),
                                    [sound](const Voice& v) { return v.sound == sound; });
    if (same >= limits_.perSound) return PlayResult::SoundBusy;
    // A free voice, else the one that started first.
    auto voice =
        std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.sound < 0; });
    if (voice == voices_.end())
        voice =
            std::min_element(voices_.begin(), voices_.end(),
                             [](const Voice& a, const Voice& b) { return a.started < b.started; });
    const int index = static_cast<int>(voice - voices_.begin());
    backend_->Start(index, sound, std::clamp(gain, 0.0f, 1.0f), std::max(pitch, 0.01f));
    voice->sound = sound;
    voice->started = ++started_;
    return PlayResult::Played;
}

void Audio::SetLimits(VoiceLimits limits) {
    assert(limits.perSound >= 1 && limits.total >= 1);
    // Stopped before the resize: shrinking from 12 to 4 would drop voices 4 to 11 from the table
    // while the backend still played them.
    StopAll();
    limits_ = limits;
    voices_.resize(static_cast<size_t>(std::max(limits_.total, 1)));
}

void Audio::SetMuted(bool muted) {
    muted_ = muted;
    if (muted) StopAll();
}

void Audio::StopAll() {
    for (size_t i = 0; i < voices_.size(); ++i) {
        if (voices_[i].sound < 0) continue;
        backend_->Stop(static_cast<int>(i));
        voices_[i].sound = -1;
    }
}

int Audio::PlayingVoices() {
    Reclaim();
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.sound >= 0; }));
}

int Audio::PlayingVoices(SoundId sound) {
    Reclaim();
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                          [sound](const Voice& v) { return v.sound == sound; }));
}

}  // namespace engine
