/*
 * Tells the player about a loss and plays the window's entrance as one tween sequence. OnShown
 * writes the text, puts the elements in their starting state and queues four steps that run one
 * after another. The first two steps end in callbacks that switch on what the later steps scale,
 * so the order of the AppendGrow calls matters. References are looked up again at each use, and an
 * absent element is skipped while its step still takes its time.
 */
#include "ui/loose_screen.hpp"

#include <functional>

#include <glm/vec3.hpp>

#include "game/flow/game_manager.hpp"
#include "platform/core/scene.hpp"
#include "platform/tween/tweens.hpp"
#include "ui/composite_format.hpp"
#include "ui/crowd_description.hpp"

namespace ui {
namespace {

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(shown);
}

void SetScale(const engine::Ref<engine::SceneObject>& object, float scale) {
    if (engine::SceneObject* o = object.Get()) o->GetTransform().SetLocalScale(glm::vec3(scale));
}

// A uniform scale to 1 of `object`, or, without one, an interval of the same length so the
// later steps keep their times. `done` runs when the step ends either way.
void AppendGrow(engine::Tweens& tweens, engine::Sequence& sequence,
                const engine::Ref<engine::SceneObject>& object, float duration,
                std::function<void()> done = {}) {
    if (engine::SceneObject* o = object.Get()) {
        engine::Tween grow = tweens.ScaleTo(o->GetTransform(), 1.0f, duration);
        if (done) grow.OnComplete(std::move(done));
        sequence.Append(grow);
    } else {
        sequence.AppendInterval(duration);
        // Appended after the interval, so `done` runs at the moment the missing tween would have
        // ended.
        if (done) sequence.AppendCallback(std::move(done));
    }
}

}  // namespace

const char* LooseScreen::AdviceText(game::LoseAdvice advice) {
    switch (advice) {
        case game::LoseAdvice::WaitFullCrowd:
            return "Wait for a full crowd, then FIGHT";
        case game::LoseAdvice::TapFaster:
            return "Tap the field to grow faster";
        case game::LoseAdvice::BuyWarriors:
            return "Buy more WARRIORS";
        case game::LoseAdvice::MergeUp:
            return "MERGE into stronger warriors";
        // Advice without words gives an empty string, which clears the label instead of leaving
        // the text of an earlier loss.
        default:
            return "";
    }
}

void LooseScreen::WriteLines() {
    const game::GameManager* manager = _gameManager.Get();
    // Without a manager the labels keep the text they already have; the entrance still plays.
    if (!manager) return;
    const game::LossReport& loss = manager->Loss();
    auto write = [](const engine::Ref<engine::TextLabel>& line, const std::string& text) {
        if (engine::TextLabel* label = line.Get()) label->SetText(text);
    };
    write(_packLine, ApplyComposite(_packFormat, DescribeCrowd(loss.pack, _tierNames)));
    const std::string crowd = DescribeCrowd(loss.crowd, _tierNames);
    // No warrior ever went: the line would name nothing.
    write(_crowdLine, crowd.empty() ? std::string() : ApplyComposite(_crowdFormat, crowd));
    write(_adviceLine, AdviceText(manager->Advice()));
}

void LooseScreen::OnShown() {
    WriteLines();
    for (const engine::Ref<engine::SceneObject>& line : _details) SetShown(line, false);
    SetShown(_crowd, true);
    SetShown(_blob, false);
    SetShown(_levelFail, false);
    SetShown(_retryButton, false);
    // AppendGrow scales to 1 from either side: the title shrinks from 40, the crowd grows from 0
    // and the blob from 0.5.
    SetScale(_levelFail, 40);
    SetScale(_crowd, 0);
    SetScale(_blob, 0.5f);

    engine::Tweens& tweens = GetScene().GetTweens();
    _sequence.Kill();
    // Steps run end to end: crowd 0 to 1 s, title to 1.3 s, blob to 1.7 s, retry control to 2 s.
    _sequence = tweens.CreateSequence();
    // The steps hold their own copies of the references and never reach back into this component.
    AppendGrow(tweens, _sequence, _crowd, 1.0f,
               [levelFail = _levelFail] { SetShown(levelFail, true); });
    AppendGrow(tweens, _sequence, _levelFail, 0.3f,
               [crowd = _crowd, blob = _blob, retry = _retryButton, details = _details] {
                   SetShown(crowd, false);
                   SetShown(blob, true);
                   SetShown(retry, true);
                   // The control is active from 1.3 s but its own step starts at 1.7 s; at scale 0
                   // it stays unseen while the blob grows.
                   SetScale(retry, 0);
                   for (const engine::Ref<engine::SceneObject>& line : details)
                       SetShown(line, true);
               });
    AppendGrow(tweens, _sequence, _blob, 0.4f);
    AppendGrow(tweens, _sequence, _retryButton, 0.3f);
}

void LooseScreen::OnDestroyed() {
    // Stops the steps still queued, so none of them changes the window's elements once this
    // component is gone.
    _sequence.Kill();
}

void LooseScreen::RemapRefs(const engine::CloneMap& map) {
    _crowd.Remap(map);
    _blob.Remap(map);
    _levelFail.Remap(map);
    _retryButton.Remap(map);
    _gameManager.Remap(map);
    _packLine.Remap(map);
    _crowdLine.Remap(map);
    _adviceLine.Remap(map);
    for (engine::Ref<engine::SceneObject>& line : _details) line.Remap(map);
}

}  // namespace ui
