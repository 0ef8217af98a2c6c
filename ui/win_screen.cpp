/*
 * Starts the entrance effects on show and stops the celebrations on hide; the punches are not
 * stopped there, as they end by themselves.
 */
#include "ui/win_screen.hpp"

#include "game/flow/game_manager.hpp"
#include "ui/composite_format.hpp"
#include "ui/number_format.hpp"

namespace ui {

void WinScreen::OnShown() {
    for (const engine::Ref<ScalePunch>& punch : _scalePunch)
        if (ScalePunch* p = punch.Get()) p->PunchScale();
    for (const engine::Ref<AbstractAnimationGUI>& celebration : _celebrations)
        if (AbstractAnimationGUI* c = celebration.Get()) c->Play();
    engine::TextLabel* line = _earnedLine.Get();
    // The earnings are read once per show, so they must be final before the window appears. With
    // the label or the manager absent, the line keeps its earlier text.
    const game::GameManager* manager = _gameManager.Get();
    if (line && manager)
        line->SetText(ApplyComposite(_earnedFormat,
                                     FormatValue(static_cast<float>(manager->LevelEarnings()))));
}

void WinScreen::OnHidden() {
    for (const engine::Ref<AbstractAnimationGUI>& celebration : _celebrations)
        if (AbstractAnimationGUI* c = celebration.Get()) c->Stop();
}

// A new Ref field needs its own line here.
void WinScreen::RemapRefs(const engine::CloneMap& map) {
    for (engine::Ref<ScalePunch>& punch : _scalePunch) punch.Remap(map);
    for (engine::Ref<AbstractAnimationGUI>& celebration : _celebrations) celebration.Remap(map);
    _earnedLine.Remap(map);
    _gameManager.Remap(map);
}

}  // namespace ui
