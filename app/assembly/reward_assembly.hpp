#pragma once
// What rises where something was earned or struck: the flying cash icon and the profit text
// (templates the hub clones), and the pool of critical hits' numbers.

#include "app/scene_file/scene_data.hpp"
#include "platform/core/scene.hpp"
#include "ui/damage_numbers.hpp"
#include "ui/game_ui.hpp"

namespace app {

void BuildRewardTemplates(engine::Scene& scene, const InterfaceData& ui, ui::GameUI& hub);

ui::DamageNumbers& BuildDamageNumbers(engine::Scene& scene, engine::SceneObject& root,
                                      const DamageNumbersData& data);

}  // namespace app
