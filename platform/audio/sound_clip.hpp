#pragma once
// A mono clip and the synthesiser that makes one from a list of tones.

#include <cstdint>
#include <vector>

namespace engine {

struct SoundClip {
    int sampleRate = 44100;
    std::vector<float> samples;  // mono, -1..1
    float Seconds() const {
        return static_cast<float>(samples.size()) / static_cast<float>(sampleRate);
    }
};

enum class Waveform : uint8_t { Sine, Triangle, Square, Noise };

// One note of an effect: a frequency glide under an attack and an exponential decay.
struct Tone {
    float start = 0;        // seconds into the clip
    float duration = 0.1f;  // seconds
    float fromHz = 440;
    float toHz = 440;  // glides from fromHz, exponentially
    Waveform wave = Waveform::Sine;
    float gain = 1;
    float attack = 0.005f;  // seconds of the rise; the rest decays toward silence
};

// The sum of the tones, scaled so its loudest sample is `peak`; deterministic (its noise has
// its own seed, never the game's random source).
SoundClip Synthesize(const std::vector<Tone>& tones, float peak = 0.9f, int sampleRate = 44100);

}  // namespace engine
