#pragma once

#include <cstdint>

namespace ui {

// The magnitude steps of the number format, each a factor of 1000. Step n is written with the
// n-th suffix ("", "k", "M", "a" ... "h"); the format works on step numbers and does not go
// through this enumeration.
enum class Postfix : std::int32_t { Empty = 0, K, M, a, b, c, d, e, f, g, h };

}  // namespace ui
