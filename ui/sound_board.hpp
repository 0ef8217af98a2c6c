#pragma once
// The game's sound: synthesises every effect at creation and plays them on the game's events,
// through the scene's audio. Also owns the mute control (run state only: nothing is saved).

#include <array>
#include <vector>

#include "economic/upgrade_button.hpp"
#include "game/units/strike.hpp"
#include "platform/audio/audio.hpp"
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/interface/button.hpp"
#include "platform/interface/interface_image.hpp"
#include "ui/sound_effect.hpp"

namespace game {
class GameManager;
}

namespace ui {

class GameUI;

class SoundBoard : public engine::ComponentOf<SoundBoard> {
public:
    // Scene values; each may be absent.
    engine::Ref<game::GameManager> _gameManager;
    engine::Ref<GameUI> _hub;
    std::vector<engine::Ref<engine::Button>> _controls;  // each press clicks
    std::vector<engine::Ref<economic::UpgradeButton>> _upgrades;
    engine::Ref<engine::Button> _muteButton;
    engine::Ref<engine::InterfaceImage> _muteIcon;  // the speaker, crossed out while muted
    // Gain of each effect, 0 to 1, by SoundEffect; the busy fight sounds (strikes, deaths,
    // coins: many at once) sit well under the one-off ones, so a battle at its voice limit
    // stays below full scale.
    std::array<float, kSoundEffectCount> _volumes{};
    engine::VoiceLimits _voices;  // set on the scene's audio at creation

    // The tones of an effect.
    static std::vector<engine::Tone> Recipe(SoundEffect effect);
    float Gain(SoundEffect effect) const { return _volumes.at(static_cast<size_t>(effect)); }
    // The scene audio's sound of an effect, from creation on.
    engine::SoundId Sound(SoundEffect effect) const {
        return _sounds.at(static_cast<size_t>(effect));
    }

    // At most one start of an effect a frame: a volley of coins landing together is one sound.
    void Play(SoundEffect effect);
    void ToggleMute();
    bool IsMuted();

    void OnCreate() override;
    void OnFrame() override;
    void RemapRefs(const engine::CloneMap& map) override;

private:
    void OnStrike(const game::Strike& strike);
    void OnFieldTap(bool full);
    void PaintMute();

    std::array<engine::SoundId, kSoundEffectCount> _sounds{};
    std::array<bool, kSoundEffectCount> _playedThisFrame{};
};

}  // namespace ui
