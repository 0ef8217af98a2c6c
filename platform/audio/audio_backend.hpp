#pragma once
// The device behind Audio: clips uploaded once, voices numbered 0 to the voice limit - 1.

#include "platform/audio/sound_clip.hpp"

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Clips arrive in order, so the n-th clip added is clip n.
    virtual void AddClip(const SoundClip& clip) = 0;
    // Starts clip on voice, cutting whatever that voice played.
    virtual void Start(int voice, int clip, float gain, float pitch) = 0;
    virtual bool IsPlaying(int voice) = 0;
    virtual void Stop(int voice) = 0;
    virtual void Resume() {}
};

// No device: every voice is silent and finishes at once. Headless runs and tests use it.
class SilentAudioBackend final : public AudioBackend {
public:
    void AddClip(const SoundClip&) override {}
    void Start(int, int, float, float) override {}
    bool IsPlaying(int) override { return false; }
    void Stop(int) override {}
};

}  // namespace engine
