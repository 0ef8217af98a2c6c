#pragma once
// An audio device for tests: voices sound until the test ends them, and every start and stop
// is logged.

#include <vector>

#include "platform/audio/audio_backend.hpp"

namespace test {

struct ProbeDevice {
    std::vector<bool> playing;
    std::vector<int> startedClips;  // clip of each start, in order
    std::vector<int> startedVoices;
    std::vector<int> stopped;
    int clips = 0;
    bool voicesEndAtOnce = false;  // every voice is done as soon as it started
};

class ProbeBackend final : public engine::AudioBackend {
public:
    explicit ProbeBackend(ProbeDevice& device) : d_(device) {}
    void AddClip(const engine::SoundClip&) override { ++d_.clips; }
    void Start(int voice, int clip, float, float) override {
        if (d_.playing.size() <= static_cast<size_t>(voice)) d_.playing.resize(voice + 1);
        d_.playing[voice] = true;
        d_.startedClips.push_back(clip);
        d_.startedVoices.push_back(voice);
    }
    bool IsPlaying(int voice) override {
        return !d_.voicesEndAtOnce && static_cast<size_t>(voice) < d_.playing.size() &&
               d_.playing[voice];
    }
    void Stop(int voice) override {
        d_.stopped.push_back(voice);
        d_.playing[voice] = false;
    }

private:
    ProbeDevice& d_;
};

}  // namespace test
