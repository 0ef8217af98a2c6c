#include "ui/loose_screen.hpp"

#include <functional>

#include <glm/vec3.hpp>

#include "platform/core/scene.hpp"
#include "platform/tween/tweens.hpp"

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
        if (done) sequence.AppendCallback(std::move(done));
    }
}

}  // namespace

void LooseScreen::OnShown() {
    SetShown(_crowd, true);
    SetShown(_blob, false);
    SetShown(_levelFail, false);
    SetShown(_retryButton, false);
    SetScale(_levelFail, 40);
    SetScale(_crowd, 0);
    SetScale(_blob, 0.5f);

    engine::Tweens& tweens = GetScene().GetTweens();
    _sequence.Kill();
    _sequence = tweens.CreateSequence();
    // The steps hold their own copies of the references and never reach back into this component.
    AppendGrow(tweens, _sequence, _crowd, 1.0f,
               [levelFail = _levelFail] { SetShown(levelFail, true); });
    AppendGrow(tweens, _sequence, _levelFail, 0.3f,
               [crowd = _crowd, blob = _blob, retry = _retryButton] {
                   SetShown(crowd, false);
                   SetShown(blob, true);
                   SetShown(retry, true);
                   SetScale(retry, 0);
               });
    AppendGrow(tweens, _sequence, _blob, 0.4f);
    AppendGrow(tweens, _sequence, _retryButton, 0.3f);
}

void LooseScreen::OnDestroyed() {
    _sequence.Kill();
}

void LooseScreen::RemapRefs(const engine::CloneMap& map) {
    _crowd.Remap(map);
    _blob.Remap(map);
    _levelFail.Remap(map);
    _retryButton.Remap(map);
}

}  // namespace ui
