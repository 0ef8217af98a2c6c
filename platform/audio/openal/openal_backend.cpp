/*
 * Plays clips through one OpenAL context, with buffers_ indexed by clip number and sources_ by
 * voice number. Open sets up the device and context first, since the buffer and source calls act
 * on the current context. AddClip fills a buffer; Start binds it to the voice's source, created on
 * demand by Source, and IsPlaying and Stop act on that source. Under Emscripten, small scripts
 * resume the page's suspended audio contexts and report their state.
 */
#include "platform/audio/openal/openal_backend.hpp"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

// Owns the device and context, so an early return from Open releases whatever was acquired. The
// order matters: a context should not be destroyed while current, and a device with a context left
// cannot be closed.
struct OpenAlBackend::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    ~Device() {
        if (context) {
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }
};

namespace {

#ifdef __EMSCRIPTEN__
// clang-format reads the script as C++ (it would split "!==" in two): keep it off these blocks.
// clang-format off
// Browsers start a page's audio suspended; a touch (or a click or key) may resume it. The
// listeners stay until every context runs, since an early event may not count as a gesture.
EM_JS(void, ListenForUnlock, (), {
    var events = [ "touchstart", "touchend", "pointerdown", "mousedown", "keydown" ];
    var unlock = function() {
        // resume() finishes later, so a context that had to be resumed counts as not running for
        // this event; the listeners go on a later event that finds every context running.
        var running = true;
        for (var id in AL.contexts) {
            var ctx = AL.contexts[id].audioCtx;
            if (ctx.state !== "running") {
                ctx.resume();
                running = false;
            }
        }
        if (running) events.forEach(function(e) { document.removeEventListener(e, unlock, true); });
    };
    events.forEach(function(e) { document.addEventListener(e, unlock, true); });
});
EM_JS(void, ResumeContexts, (), {
    for (var id in AL.contexts) AL.contexts[id].audioCtx.resume();
});
// The state of the first Web Audio context, by the numbers of ContextState's names.
EM_JS(int, FirstContextState, (), {
    var names = [ "none", "suspended", "running", "closed", "interrupted" ];
    for (var id in AL.contexts) {
        // A state not in the list gives -1, which is reported as 0, "none".
        var at = names.indexOf(AL.contexts[id].audioCtx.state);
        return at < 0 ? 0 : at;
    }
    return 0;
});
// clang-format on
#endif

}  // namespace

std::unique_ptr<OpenAlBackend> OpenAlBackend::Open(std::string& error) {
    auto device = std::make_unique<Device>();
    device->device = alcOpenDevice(nullptr);
    if (!device->device) {
        error = "no sound device could be opened";
        return nullptr;
    }
    device->context = alcCreateContext(device->device, nullptr);
    if (!device->context || !alcMakeContextCurrent(device->context)) {
        error = "the sound device gave no context";
        return nullptr;
    }
#ifdef __EMSCRIPTEN__
    ListenForUnlock();
#endif
    // make_unique cannot reach the private constructor.
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(device)));
}

OpenAlBackend::OpenAlBackend(std::unique_ptr<Device> device) : device_(std::move(device)) {}

OpenAlBackend::~OpenAlBackend() {
    // Sources go first, because a buffer still attached to a source cannot be deleted. device_ is
    // destroyed after this body, so the context still exists for these calls.
    if (!sources_.empty()) {
        for (ALuint s : sources_) alSourceStop(s);
        alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
    }
    if (!buffers_.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
}

void OpenAlBackend::AddClip(const SoundClip& clip) {
    // Samples are clamped before scaling so that none overflows 16 bits: 1.5 becomes 32767 and
    // -0.5 becomes -16384. OpenAL copies the data, so pcm may go out of scope.
    std::vector<int16_t> pcm(clip.samples.size());
    std::transform(clip.samples.begin(), clip.samples.end(), pcm.begin(), [](float s) {
        return static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip.sampleRate);
    buffers_.push_back(buffer);
}

unsigned OpenAlBackend::Source(int voice) {
    // Fills every slot up to voice, keeping the index equal to the voice number: if voice 3 is
    // used first, sources 0 to 3 are made.
    while (sources_.size() <= static_cast<size_t>(voice)) {
        ALuint source = 0;
        alGenSources(1, &source);
        // Effects are not placed in the world: every voice sounds at the listener.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0, 0, 0);
        sources_.push_back(source);
    }
    return sources_[static_cast<size_t>(voice)];
}

void OpenAlBackend::Start(int voice, int clip, float gain, float pitch) {
    if (clip < 0 || static_cast<size_t>(clip) >= buffers_.size()) return;
    const ALuint source = Source(voice);
    // A source's buffer cannot be changed while it plays.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffers_[static_cast<size_t>(clip)]));
    alSourcef(source, AL_GAIN, gain);
    alSourcef(source, AL_PITCH, pitch);
    alSourcePlay(source);
}

bool OpenAlBackend::IsPlaying(int voice) {
    // A voice that was not started yet may have no source.
    if (voice < 0 || static_cast<size_t>(voice) >= sources_.size()) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(sources_[static_cast<size_t>(voice)], AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void OpenAlBackend::Stop(int voice) {
    if (voice >= 0 && static_cast<size_t>(voice) < sources_.size())
        alSourceStop(sources_[static_cast<size_t>(voice)]);
}

const char* OpenAlBackend::ContextState() {
#ifdef __EMSCRIPTEN__
    static constexpr const char* kNames[] = {"none", "suspended", "running", "closed",
                                             "interrupted"};
    return kNames[FirstContextState()];
#else
    return "none";
#endif
}

void OpenAlBackend::Resume() {
#ifdef __EMSCRIPTEN__
    ResumeContexts();
#endif
}

}  // namespace engine
