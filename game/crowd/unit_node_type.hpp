#pragma once

#include <cstdint>

namespace game {

// The four neighbours of a formation cell, in the pile's local x/z plane.
enum class UnitNodeType : int32_t { Top = 0, Bottom = 1, Left = 2, Right = 3 };

}  // namespace game
