#pragma once
// The lose window's entrance, replayed every time the window is shown: the crowd grows in, the
// "level failed" title shrinks into place, then the crowd gives way to the blob and the retry
// control grows in (2 s in all, game time).

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/tween/tween_sequence.hpp"

namespace ui {

class LooseScreen : public engine::ComponentOf<LooseScreen> {
public:
    // Scene values; each may be absent (its steps then only take their time).
    engine::Ref<engine::SceneObject> _crowd;
    engine::Ref<engine::SceneObject> _blob;
    engine::Ref<engine::SceneObject> _levelFail;
    engine::Ref<engine::SceneObject> _retryButton;

    void OnShown() override;
    void OnDestroyed() override;
    void RemapRefs(const engine::CloneMap& map) override;

private:
    // The entrance under way; a new showing replaces it so two never fight over the elements.
    engine::Sequence _sequence;
};

}  // namespace ui
