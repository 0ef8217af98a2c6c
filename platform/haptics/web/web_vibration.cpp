/*
 * Passes pulse lengths from C++ into JavaScript, which checks for browser support on each call.
 */
#include "platform/haptics/web/web_vibration.hpp"

#include <emscripten/emscripten.h>

namespace engine {
namespace {

// clang-format off
EM_JS(void, VibrateOnPage, (int milliseconds), {
    if (typeof navigator.vibrate !== 'function') return;
    if (navigator.userActivation && !navigator.userActivation.hasBeenActive) return;
    navigator.vibrate(milliseconds);
});
// clang-format on

}  // namespace

void WebVibration::Pulse(int milliseconds) {
    // Haptics::Pulse has already dropped lengths below 1; a 0 here would stop a running vibration.
    VibrateOnPage(milliseconds);
}

}  // namespace engine
