#pragma once
// The lose window's entrance, replayed every time the window is shown: the crowd grows in, the
// "level failed" title shrinks into place, then the crowd gives way to the blob and the retry
// control grows in (2 s in all, game time). With the retry come the lines that say what beat
// the crowd, what to try next, and that the cash stays and the same pack comes again.

#include <string>
#include <vector>

#include "game/flow/loss_report.hpp"
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/interface/text_label.hpp"
#include "platform/tween/tween_sequence.hpp"

namespace game {
class GameManager;
}

namespace ui {

class LooseScreen : public engine::ComponentOf<LooseScreen> {
public:
    // Scene values; each may be absent (its steps then only take their time).
    engine::Ref<engine::SceneObject> _crowd;
    engine::Ref<engine::SceneObject> _blob;
    engine::Ref<engine::SceneObject> _levelFail;
    engine::Ref<engine::SceneObject> _retryButton;
    // The loss explained; each may be absent. The pack's and the crowd's lines are formats,
    // {0} the crowd in words.
    engine::Ref<game::GameManager> _gameManager;  // whose loss the lines tell
    engine::Ref<engine::TextLabel> _packLine;
    std::string _packFormat;
    engine::Ref<engine::TextLabel> _crowdLine;
    std::string _crowdFormat;
    engine::Ref<engine::TextLabel> _adviceLine;
    std::vector<engine::Ref<engine::SceneObject>> _details;  // every line, shown with the retry
    std::vector<std::string> _tierNames;  // by catalogue tier, for the crowds in words

    void OnShown() override;
    void OnDestroyed() override;
    void RemapRefs(const engine::CloneMap& map) override;

    // The advice's words on the window.
    static const char* AdviceText(game::LoseAdvice advice);

private:
    void WriteLines();

    // The entrance under way; a new showing replaces it so two never fight over the elements.
    engine::Sequence _sequence;
};

}  // namespace ui
