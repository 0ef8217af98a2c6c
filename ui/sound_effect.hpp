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
    Refused,   // a press on a control that cannot act
    BossComing,
    Count,  // not an effect: how many there are, so every table by effect follows this list
};
inline constexpr int kSoundEffectCount = static_cast<int>(SoundEffect::Count);

}  // namespace ui
