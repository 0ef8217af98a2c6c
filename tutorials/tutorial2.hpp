#pragma once
// Second hint: its finger shows when the first hint retires, and the hint retires at the next
// fight start.

#include "game/flow/game_manager.hpp"
#include "platform/core/component.hpp"
#include "tutorials/tutorial1.hpp"

namespace tutorials {

class Tutorial2 : public engine::ComponentOf<Tutorial2> {
public:
    engine::Ref<game::GameManager> _gameManager;
    engine::Ref<Tutorial1> _tutorialOne;
    engine::Ref<engine::SceneObject> _finger;  // starts hidden

    void OnShown() override;
    void OnHidden() override;
    void RemapRefs(const engine::CloneMap& map) override;

private:
    void OnEndTutorialOne();
    void OnFightStart();
    bool _isShowed = false;
};

}  // namespace tutorials
