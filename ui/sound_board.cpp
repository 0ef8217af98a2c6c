/*
 * Builds one sound per effect from short lists of tones and plays it when the game, the hub or a
 * control reports something. OnCreate synthesizes the sounds and subscribes the listeners, which
 * all end in Play. Play lets an effect through once until OnFrame clears the marks. The numeric
 * value of SoundEffect is the index into both the sounds and the marks, so the enumeration has to
 * run without gaps from Spawn up to Count. The muted state lives in the scene's audio, and the
 * icon is repainted from it.
 */
#include "ui/sound_board.hpp"

#include <cassert>

#include "game/flow/game_manager.hpp"
#include "platform/core/scene.hpp"
#include "ui/game_ui.hpp"

namespace ui {
namespace {

using engine::Tone;
using engine::Waveform;

// The assert stops Count and anything outside the range, but only in builds that keep asserts;
// elsewhere the caller must pass a real effect.
size_t Index(SoundEffect effect) {
    assert(effect >= SoundEffect::Spawn && effect < SoundEffect::Count && "not an effect");
    return static_cast<size_t>(effect);
}

// Notes of a short run: `hz` one after another, `step` seconds apart, the last held longer.
std::vector<Tone> Run(std::initializer_list<float> hz, float step, float last, Waveform wave) {
    std::vector<Tone> tones;
    float at = 0;
    size_t i = 0;
    for (float f : hz) {
        const bool final = ++i == hz.size();
        // Each note but the last lasts two steps, so it overlaps the next. Run({660, 990}, 0.08f,
        // 0.22f, ...) sounds 660 from 0 to 0.16 s and 990 from 0.08 to 0.30 s.
        tones.push_back({at, final ? last : step * 2.0f, f, f, wave, 1.0f, 0.006f});
        at += step;
    }
    return tones;
}

}  // namespace

// A tone begins with its start and length in seconds, then the pitch it leaves from and the one it
// reaches. Tones may overlap, and the sound ends with the one that finishes last.
std::vector<Tone> SoundBoard::Recipe(SoundEffect effect) {
    switch (effect) {
        case SoundEffect::Spawn:  // a soft rising pop
            return {{0, 0.09f, 520, 880, Waveform::Sine, 1, 0.004f}};
        case SoundEffect::FieldTap:  // a light tick
            return {{0, 0.045f, 1250, 1000, Waveform::Triangle, 1, 0.002f}};
        case SoundEffect::FullCrowdTap:  // a low double buzz: no room
            // The first buzz ends at 0.08 s and the second starts at 0.1 s; the short gap is what
            // makes it heard as two.
            return {{0, 0.08f, 170, 150, Waveform::Square, 1, 0.004f},
                    {0.1f, 0.1f, 160, 140, Waveform::Square, 1, 0.004f}};
        case SoundEffect::Merge:  // a quick rising arpeggio with a sparkle
            return {{0, 0.12f, 523, 523, Waveform::Sine, 1, 0.004f},
                    {0.07f, 0.12f, 659, 659, Waveform::Sine, 1, 0.004f},
                    {0.14f, 0.2f, 784, 784, Waveform::Sine, 1, 0.004f},
                    {0.14f, 0.2f, 1568, 1568, Waveform::Sine, 0.3f, 0.004f}};
        case SoundEffect::Strike:  // a dull thud
            return {{0, 0.05f, 1, 1, Waveform::Noise, 0.6f, 0.001f},
                    {0, 0.08f, 220, 110, Waveform::Triangle, 1, 0.002f}};
        case SoundEffect::CriticalHit:  // a brighter, harder crack
            return {{0, 0.07f, 1, 1, Waveform::Noise, 0.8f, 0.001f},
                    {0, 0.14f, 620, 310, Waveform::Square, 0.6f, 0.002f}};
        case SoundEffect::Death:  // a falling groan
            return {{0, 0.26f, 320, 80, Waveform::Triangle, 1, 0.01f}};
        case SoundEffect::CoinArrival:  // a bright ding
            return {{0, 0.13f, 1319, 1319, Waveform::Sine, 1, 0.002f},
                    {0.03f, 0.12f, 1976, 1976, Waveform::Sine, 0.6f, 0.002f}};
        case SoundEffect::UpgradeBought:  // two notes up, a fifth apart
            return Run({660, 990}, 0.08f, 0.22f, Waveform::Triangle);
        case SoundEffect::ControlPress:  // a short click
            return {{0, 0.035f, 900, 700, Waveform::Sine, 1, 0.001f}};
        case SoundEffect::PackCleared:  // a rising triad
            return Run({392, 494, 587}, 0.09f, 0.3f, Waveform::Triangle);
        case SoundEffect::Victory:  // a fanfare up to the octave, held
            return Run({523, 659, 784, 1047}, 0.14f, 0.7f, Waveform::Square);
        case SoundEffect::Defeat:  // three falling notes, the last held low
            return Run({392, 330, 262}, 0.22f, 0.7f, Waveform::Triangle);
        case SoundEffect::Refused:  // a short dull knock, low and muffled
            return {{0, 0.07f, 140, 110, Waveform::Triangle, 1, 0.003f},
                    {0, 0.03f, 1, 1, Waveform::Noise, 0.25f, 0.001f}};
        case SoundEffect::BossComing:  // a low horn swelling, then a drum
            // The horn lasts until 0.45 s and the drum enters at 0.42 s, so they overlap slightly
            // and the whole ends at 0.54 s.
            return {{0, 0.45f, 98, 110, Waveform::Square, 0.6f, 0.08f},
                    {0.42f, 0.12f, 1, 1, Waveform::Noise, 0.8f, 0.002f}};
        case SoundEffect::Count:
            break;
    }
    // Reached for Count or a value outside the enumeration: no tones.
    return {};
}

void SoundBoard::OnCreate() {
    engine::Audio& audio = GetScene().GetAudio();
    audio.SetLimits(_voices);
    // Filled in enumeration order, so Play finds an effect's sound by its value. An effect added
    // before Count is picked up here but also needs a case in Recipe.
    for (int i = 0; i < kSoundEffectCount; ++i)
        _sounds[static_cast<size_t>(i)] =
            audio.Add(engine::Synthesize(Recipe(static_cast<SoundEffect>(i))));

    // Listeners that are members of this component are skipped once it is gone.
    if (game::GameManager* m = _gameManager.Get()) {
        m->OnSpawn.Add([self = engine::Ref<SoundBoard>(this)] {
            if (SoundBoard* s = self.Get()) s->Play(SoundEffect::Spawn);
        });
        m->OnFieldTap.Add(this, &SoundBoard::OnFieldTap);
        m->OnStrike.Add(this, &SoundBoard::OnStrike);
        // `on` itself uses `this` only during OnCreate; the listener it adds holds a reference and
        // does nothing once the component is gone. It fits events without arguments, while taps
        // and strikes carry data that picks the effect.
        const auto on = [this](engine::Event<>& event, SoundEffect effect) {
            event.Add([self = engine::Ref<SoundBoard>(this), effect] {
                if (SoundBoard* s = self.Get()) s->Play(effect);
            });
        };
        on(m->OnMerge, SoundEffect::Merge);
        on(m->OnUnitDeath, SoundEffect::Death);
        on(m->OnEndPack, SoundEffect::PackCleared);
        on(m->OnGameWin, SoundEffect::Victory);
        on(m->OnGameOver, SoundEffect::Defeat);
    }
    // Returns a listener bound to one effect, for the sources outside the game manager; it too
    // checks that the component still exists.
    const auto play = [self = engine::Ref<SoundBoard>(this)](SoundEffect effect) {
        return [self, effect] {
            if (SoundBoard* s = self.Get()) s->Play(effect);
        };
    };
    if (GameUI* hub = _hub.Get()) hub->OnCoinArrived.Add(play(SoundEffect::CoinArrival));
    for (const auto& upgrade : _upgrades)
        if (economic::UpgradeButton* u = upgrade.Get())
            u->OnBought.Add(play(SoundEffect::UpgradeBought));
    for (const auto& control : _controls)
        if (engine::Button* b = control.Get()) {
            b->AddListener(play(SoundEffect::ControlPress));
            b->AddRefusedListener(play(SoundEffect::Refused));
        }
    // ToggleMute plays the press click itself, after switching, so this button needs no
    // ControlPress listener here.
    if (engine::Button* mute = _muteButton.Get()) mute->AddListener(this, &SoundBoard::ToggleMute);
    // The audio may already be muted when this component is created, so the icon is set from its
    // state at once.
    PaintMute();
}

void SoundBoard::OnFrame() {
    _playedThisFrame.fill(false);
}

void SoundBoard::Play(SoundEffect effect) {
    const size_t i = Index(effect);
    // Many events of one kind between two OnFrame calls give one sound: five plain strikes sound
    // once, and a critical one among them still adds its own, being a different effect.
    if (_playedThisFrame[i]) return;
    _playedThisFrame[i] = true;
    GetScene().GetAudio().Play(_sounds[i], Gain(effect));
}

void SoundBoard::OnStrike(const game::Strike& strike) {
    Play(strike.critical ? SoundEffect::CriticalHit : SoundEffect::Strike);
}

void SoundBoard::OnFieldTap(bool full) {
    Play(full ? SoundEffect::FullCrowdTap : SoundEffect::FieldTap);
}

bool SoundBoard::IsMuted() {
    return GetScene().GetAudio().IsMuted();
}

void SoundBoard::ToggleMute() {
    engine::Audio& audio = GetScene().GetAudio();
    // Switched before the repaint and the click, as both depend on the new state.
    audio.SetMuted(!audio.IsMuted());
    PaintMute();
    Play(SoundEffect::ControlPress);  // heard only when the sound comes back
}

void SoundBoard::PaintMute() {
    // The picture shows the present state, not what a press would bring.
    if (engine::InterfaceImage* icon = _muteIcon.Get())
        icon->SetPicture(IsMuted() ? engine::PictureId::SpeakerMuted : engine::PictureId::Speaker);
}

void SoundBoard::RemapRefs(const engine::CloneMap& map) {
    _gameManager.Remap(map);
    _hub.Remap(map);
    for (auto& c : _controls) c.Remap(map);
    for (auto& u : _upgrades) u.Remap(map);
    _muteButton.Remap(map);
    _muteIcon.Remap(map);
}

}  // namespace ui
