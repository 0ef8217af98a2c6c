#pragma once
// The game's sound effects, each synthesised once at start-up by the sound board.

namespace ui {

enum class SoundEffect {
    Spawn,
    FieldTap,
    FullCrowdTap,
    Merge,
    Strike,
    CriticalHit,
    Death,
    CoinArrival,
    UpgradeBought,
    ControlPress,
    PackCleared,
    Victory,
    Defeat,
};
inline constexpr int kSoundEffectCount = 13;

}  // namespace ui
