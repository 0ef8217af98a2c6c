#pragma once

#include <span>

namespace engine {

// DejaVu Sans Bold, compiled into the binary (cmake/embed.cmake).
std::span<const unsigned char> EmbeddedFont();

}  // namespace engine
