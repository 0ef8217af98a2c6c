/*
 * Renders tones into one sample buffer: each tone adds its enveloped wave on top of the earlier
 * ones, and the sum is scaled at the end. The noise state starts from a fixed seed and runs on
 * from tone to tone, so reordering noise tones can change the samples.
 */
#include "platform/audio/sound_clip.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {
namespace {

constexpr float kTwoPi = 6.28318530718f;

// Expects phase in [0, 1). Triangle runs from 1 at phase 0 to -1 at 0.5 and back; noise takes the
// top 24 bits of its state, giving -1 up to just below 1.
float Wave(Waveform wave, float phase, uint32_t& noise) {
    switch (wave) {
        case Waveform::Sine:
            return std::sin(kTwoPi * phase);
        case Waveform::Triangle:
            return 4.0f * std::abs(phase - 0.5f) - 1.0f;
        case Waveform::Square:
            return phase < 0.5f ? 1.0f : -1.0f;
        case Waveform::Noise:
            noise = noise * 1664525u + 1013904223u;
            return static_cast<float>(noise >> 8) / 8388608.0f - 1.0f;
    }
    return 0;
}

}  // namespace

SoundClip Synthesize(const std::vector<Tone>& tones, float peak, int sampleRate) {
    SoundClip clip;
    clip.sampleRate = sampleRate;
    float end = 0;
    for (const Tone& t : tones) end = std::max(end, t.start + t.duration);
    const float rate = static_cast<float>(sampleRate);
    clip.samples.assign(static_cast<size_t>(std::ceil(end * rate)), 0.0f);
    uint32_t noise = 0x2545f491u;
    for (const Tone& t : tones) {
        const size_t first = static_cast<size_t>(t.start * rate);
        const size_t count = static_cast<size_t>(t.duration * rate);
        // At least one sample, so the rise below never divides by zero.
        const float attack = std::max(t.attack * rate, 1.0f);
        const float ratio = t.toHz / t.fromHz;
        float phase = 0;
        for (size_t i = 0; i < count && first + i < clip.samples.size(); ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(count);
            // Equal ratios in equal times: a glide from 440 to 880 Hz passes about 622 Hz halfway.
            // fromHz must not be zero.
            const float hz = t.fromHz * std::pow(ratio, u);
            phase += hz / rate;
            phase -= std::floor(phase);
            // Rise, then fall to about -40 dB by the end; no click at either edge.
            const float rise = std::min(static_cast<float>(i) / attack, 1.0f);
            const float fall = std::exp(-4.6f * u) * (1.0f - u);
            clip.samples[first + i] += t.gain * rise * fall * Wave(t.wave, phase, noise);
        }
    }
    float loudest = 0;
    for (float s : clip.samples) loudest = std::max(loudest, std::abs(s));
    // A silent clip is left as it is, since scaling would divide by zero.
    if (loudest > 0)
        for (float& s : clip.samples) s *= peak / loudest;
    return clip;
}

}  // namespace engine
