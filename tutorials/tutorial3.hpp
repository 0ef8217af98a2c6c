#pragma once
// Third hint: its finger shows when a tap finds the crowd full, and the hint retires at the
// first merge. It lives with the interface, since it listens to the hub.

#include "game/flow/game_manager.hpp"
#include "platform/core/component.hpp"
#include "ui/game_ui.hpp"

namespace tutorials {

class Tutorial3 : public engine::ComponentOf<Tutorial3> {
public:
    engine::Ref<game::GameManager> _gameManager;
    engine::Ref<ui::GameUI> _gameUI;
    engine::Ref<engine::SceneObject> _finger;  // starts hidden

    void OnShown() override;
    void OnHidden() override;
    void RemapRefs(const engine::CloneMap& map) override;

private:
    void OnMaxUnitCount();
    void OnMerge();
    bool _isShowed = false;
};

}  // namespace tutorials
