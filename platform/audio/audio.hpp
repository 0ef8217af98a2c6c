#pragma once
// Audio: short sound effects, synthesised in code, played on a bounded set of voices.
//
// - A sound is a mono clip (SoundClip) added once, at start-up; Play starts it on a free voice.
// - Two limits keep a big fight from clipping: a sound plays on at most `perSound` voices at
//   once (a further Play of it is dropped), and all sounds share `total` voices (when all are
//   busy, the oldest one is cut for the new sound).
// - Mute stops what is playing and drops every Play until it is lifted; it is run state only.
// - The device is a backend: silent by default (headless runs, tests), OpenAL in the window and
//   the browser (platform/audio/openal/). A backend set later gets every clip added before.
//
// Includes only the standard library; nothing of the scene, so any module may use it.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/audio_backend.hpp"
#include "platform/audio/sound_clip.hpp"

namespace engine {

using SoundId = int;  // index of an added clip; -1 is none

struct VoiceLimits {
    int perSound = 3;  // voices one sound may hold at once
    int total = 12;    // voices of every sound together
};

class Audio {
public:
    enum class PlayResult { Played, Muted, SoundBusy, UnknownSound };

    explicit Audio(VoiceLimits limits = {});
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;
    ~Audio();

    // Hands every clip added so far to `backend`, which then plays all sounds; null: silent.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& Backend() { return *backend_; }

    SoundId Add(SoundClip clip);
    // Gain 0..1 and a pitch factor (1: as synthesised).
    PlayResult Play(SoundId sound, float gain = 1, float pitch = 1);

    void SetMuted(bool muted);
    bool IsMuted() const { return muted_; }

    // The browser keeps audio suspended until the page is touched; the first touch resumes it.
    void Resume() { backend_->Resume(); }

    // New limits (each at least 1); whatever plays is stopped.
    void SetLimits(VoiceLimits limits);
    const VoiceLimits& Limits() const { return limits_; }
    // Voices that are sounding now.
    int PlayingVoices();
    int PlayingVoices(SoundId sound);

private:
    struct Voice {
        SoundId sound = -1;    // -1: free
        uint64_t started = 0;  // order of starting, to find the oldest
    };
    void Reclaim();
    void StopAll();

    VoiceLimits limits_;
    std::unique_ptr<AudioBackend> backend_;
    std::vector<SoundClip> clips_;  // kept for a backend set later
    std::vector<Voice> voices_;
    uint64_t started_ = 0;
    bool muted_ = false;
};

}  // namespace engine
