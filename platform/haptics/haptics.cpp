/*
 * Forwards pulses to the one backend it owns; setting another destroys the previous one, and null
 * silences later pulses.
 */
#include "platform/haptics/haptics.hpp"

namespace engine {

Haptics::Haptics() = default;
Haptics::~Haptics() = default;

void Haptics::SetBackend(std::unique_ptr<HapticsBackend> backend) {
    backend_ = std::move(backend);
}

void Haptics::Pulse(int milliseconds) {
    if (backend_ && milliseconds > 0) backend_->Pulse(milliseconds);
}

}  // namespace engine
