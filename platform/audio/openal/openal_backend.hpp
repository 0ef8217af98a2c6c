#pragma once
// The audio device through OpenAL: OpenAL Soft in the window, emscripten's OpenAL over Web Audio
// in the browser. Each clip is one 16-bit mono buffer, each voice one source.
//
// In the browser, audio stays suspended until the page is touched: the backend resumes its
// Web Audio context on the first touch, pointer or key press.

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.hpp"

namespace engine {

class OpenAlBackend final : public AudioBackend {
public:
    // The default device, or null with `error` set (no sound device, no driver).
    static std::unique_ptr<OpenAlBackend> Open(std::string& error);
    ~OpenAlBackend() override;
    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;

    // In the browser, the Web Audio context's state: "suspended" until the page is first
    // touched, "running" after; "none" without a context and outside the browser.
    static const char* ContextState();

    void AddClip(const SoundClip& clip) override;
    void Start(int voice, int clip, float gain, float pitch) override;
    bool IsPlaying(int voice) override;
    void Stop(int voice) override;
    void Resume() override;

private:
    struct Device;
    explicit OpenAlBackend(std::unique_ptr<Device> device);
    unsigned Source(int voice);

    std::unique_ptr<Device> device_;
    std::vector<unsigned> buffers_;
    std::vector<unsigned> sources_;  // made on first use of a voice
};

}  // namespace engine
