#pragma once
// Small choices shared by the tween creation functions and the handles.

#include <cstdint>

namespace engine {

enum class Axis : uint8_t { X, Y, Z };

// World: the transform's world values; Local: the values relative to its parent.
enum class Space : uint8_t { World, Local };

// Fast: the shortest turn to the target rotation (never more than half a turn).
// FastBeyond360: Euler angles are blended from the current ones (each in [0, 360)) to the target
// as given, so (0, 720, 0) spins twice about y.
enum class RotateMode : uint8_t { Fast, FastBeyond360 };

// Full: each swing turns about a fresh random axis and moves in a straight line.
// Harmonic: every swing turns about one axis picked at the start (the shake stays in one plane)
// and eases in and out, for a smoother back-and-forth.
enum class ShakeRandomness : uint8_t { Full, Harmonic };

// Scaled: advanced by the game's scaled frame time; Unscaled: by real seconds (pause menus).
enum class UpdateType : uint8_t { Scaled, Unscaled };

}  // namespace engine
