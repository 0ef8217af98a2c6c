/*
 * Hands out the externally linked font bytes as a span, which borrows the static array without
 * copying it.
 */
#include "platform/render/gl/embedded_font.hpp"

#include <cstddef>

namespace engine {
namespace embedded {
extern const unsigned char kDejaVuSansBold[];
extern const std::size_t kDejaVuSansBoldSize;
}  // namespace embedded

std::span<const unsigned char> EmbeddedFont() {
    return {embedded::kDejaVuSansBold, embedded::kDejaVuSansBoldSize};
}

}  // namespace engine
