#pragma once
// The game's sound: synthesises every effect at creation and plays them on the game's events,
// through the scene's audio. Also owns the mute control (run state only: nothing is saved).

#include <array>
#include <vector>

#include "economic/upgrade_button.hpp"
#include "platform/audio/audio.hpp"
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/interface/button.hpp"
#include "platform/interface/interface_image.hpp"

namespace game {
class GameManager;
}

namespace ui {

class GameUI;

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

class SoundBoard : public engine::ComponentOf<SoundBoard> {
public:
    // Scene values; each may be absent.
    engine::Ref<game::GameManager> _gameManager;
    engine::Ref<GameUI> _hub;
    std::vector<engine::Ref<engine::Button>> _controls;  // each press clicks
    std::vector<engine::Ref<economic::UpgradeButton>> _upgrades;
    engine::Ref<engine::Button> _muteButton;
    engine::Ref<engine::InterfaceImage> _muteIcon;  // the speaker, crossed out while muted

    // The tones of an effect, and the gain it plays at.
    static std::vector<engine::Tone> Recipe(SoundEffect effect);
    static float Gain(SoundEffect effect);
    // The scene audio's sound of an effect, from creation on.
    engine::SoundId Sound(SoundEffect effect) const { return _sounds[static_cast<size_t>(effect)]; }

    // At most one start of an effect a frame: a volley of coins landing together is one sound.
    void Play(SoundEffect effect);
    void ToggleMute();
    bool IsMuted();

    void OnCreate() override;
    void OnFrame() override;
    void RemapRefs(const engine::CloneMap& map) override;

private:
    void OnStrike(bool critical);
    void OnFieldTap(bool full);
    void PaintMute();

    std::array<engine::SoundId, kSoundEffectCount> _sounds{};
    std::array<bool, kSoundEffectCount> _playedThisFrame{};
};

}  // namespace ui
