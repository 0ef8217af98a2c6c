#pragma once
// The main screen's own parts: the level label and the cash icon, the counters, and the
// full-crowd marker. What sits on the top edge joins the top band, which popups keep clear of.

#include "app/assembly/controls_assembly.hpp"
#include "app/assembly/interface_assembly.hpp"
#include "app/scene_file/scene_data.hpp"
#include "platform/core/scene.hpp"
#include "ui/game_ui.hpp"
#include "ui/top_band.hpp"

namespace app {

// Adds `o` to the band when its rect `r` is held to the top edge.
void AddToBand(ui::TopBand& band, engine::SceneObject& o, const RectData& r);

// The level label and the cash icon (the cash flight's destination).
void BuildLevelAndBucks(engine::Scene& scene, engine::SceneObject& main, const InterfaceData& ui,
                        ui::TopBand& band, InterfaceObjects& built);

// A counter names the control it sits on, or sits on the main screen.
void BuildCounters(engine::Scene& scene, engine::SceneObject& main, const InterfaceData& ui,
                   const ControlObjects& controls, ui::TopBand& band, ui::GameUI& hub,
                   InterfaceObjects& built);

// The full-crowd marker, left shown: the caller hides it once the rest is built.
// The bar of the level's progress, with `marks` pack marks (the most packs a level has).
void BuildLevelProgress(engine::Scene& scene, engine::SceneObject& main,
                        const LevelProgressData& data, int marks, ui::TopBand& band,
                        ui::GameUI& hub);
// The boss's banner and its health bar at the top, hidden until a boss comes.
void BuildBossStage(engine::Scene& scene, engine::SceneObject& main, const BossStageData& data,
                    ui::GameUI& hub);
engine::SceneObject& BuildMaxMarker(engine::Scene& scene, engine::SceneObject& main,
                                    const LabelData& data, ui::GameUI& hub);

}  // namespace app
