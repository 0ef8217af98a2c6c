/*
 * Builds the interface tree under one canvas root and later ties it to the game manager.
 * BuildInterface makes the root, the hub and the three screens, has the helpers fill them, and
 * gathers references to the results in InterfaceObjects. That struct is then passed to
 * WireControls, which binds the buttons, creates the upgrade buttons and gives the manager to the
 * parts that need it. The top band is filled while the main screen is built and handed on only
 * afterwards, so the order of the build steps matters.
 */
#include "app/assembly/interface_assembly.hpp"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "app/assembly/controls_assembly.hpp"
#include "app/assembly/interface_elements.hpp"
#include "app/assembly/main_screen_assembly.hpp"
#include "app/assembly/popup_assembly.hpp"
#include "app/assembly/result_windows_assembly.hpp"
#include "app/assembly/reward_assembly.hpp"
#include "app/assembly/tutorials_assembly.hpp"
#include "economic/economic_manager.hpp"
#include "economic/economic_type.hpp"
#include "economic/upgrade_button.hpp"
#include "game/flow/game_manager.hpp"
#include "platform/interface/canvas.hpp"
#include "ui/boss_stage.hpp"
#include "ui/composite_format.hpp"
#include "ui/number_format.hpp"
#include "ui/refused_press.hpp"
#include "ui/top_band.hpp"

namespace app {
namespace {

// The root carries the canvas and the interface hub, tuned from the scene data.
engine::SceneObject& BuildRoot(engine::Scene& scene, const SceneData& data,
                               InterfaceObjects& built) {
    const InterfaceData& ui = data.interface;
    engine::SceneObject& root = scene.CreateObject("Interface");
    built.root = root;
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetReferenceResolution(ui.referenceSize);
    canvas.SetMatchWidthOrHeight(ui.matchWidthOrHeight);
    auto& hub = root.AddComponent<ui::GameUI>();
    // Must be set before returning, because BuildInterface dereferences `built.hub` straight away.
    built.hub = hub;
    const GameUIData& tuning = data.gameUI;
    hub._requiredTweens = tuning.requiredTweens;
    hub._requiredSequences = tuning.requiredSequences;
    hub._maxOffset = tuning.maxOffset;
    hub._minBucks = tuning.minBucks;
    hub._maxBucks = tuning.maxBucks;
    hub._bucksDivider = tuning.bucksDivider;
    hub._bucksAnimTime = tuning.bucksAnimTime;
    hub._bucksRadius = tuning.bucksRadius;
    return root;
}

}  // namespace

// Expects to find everything it needs in `data`; no game manager exists for it yet, so the result
// shows the controls but their game actions still wait for WireControls.
InterfaceObjects BuildInterface(engine::Scene& scene, const SceneData& data) {
    const InterfaceData& ui = data.interface;
    InterfaceObjects built;
    engine::SceneObject& root = BuildRoot(scene, data, built);
    ui::GameUI& hub = *built.hub;

    engine::SceneObject& main = Screen(scene, "MainScreen", root, ui.mainScreen, false);
    engine::SceneObject& win = Screen(scene, "WinWindow", root, ui.winWindow, true);
    engine::SceneObject& lose = Screen(scene, "LoseWindow", root, ui.looseWindow, true);
    built.mainScreen = main;
    built.winWindow = win;
    built.looseWindow = lose;

    // The main screen and the controls of all three screens.
    ui::TopBand band;
    BuildLevelAndBucks(scene, main, ui, band, built);
    // Comes before the counters, since a counter may name a control as its parent and is then
    // placed on that control's object.
    const ControlObjects controls = BuildControls(scene, ui, {main, win, lose}, band, built);
    BuildCounters(scene, main, ui, controls, band, hub, built);
    // The progress bar gets enough marks for the level with the most packs: levels of 3, 5 and 4
    // packs give 5 marks. With no levels it gets none.
    size_t packs = 0;
    for (const LevelData& level : data.gameManager.levels)
        packs = std::max(packs, level.packs.size());
    BuildLevelProgress(scene, main, ui.levelProgress, static_cast<int>(packs), band, hub);
    BuildBossStage(scene, main, ui.boss, hub);
    engine::SceneObject& marker = BuildMaxMarker(scene, main, ui.maxMarker, hub);
    BuildTutorials(scene, main, ui.tutorials, hub, built);

    // What shows over every screen.
    BuildRewardTemplates(scene, ui, hub);
    ui::DamageNumbers& numbers = BuildDamageNumbers(scene, root, data.damageNumbers);
    // Each step that adds to the band has run by now. A new element for the top edge has to be
    // built above this point to be included here and in the hub's band.
    numbers._topBand = band;
    built.damageNumbers = numbers;
    hub._topBand = band;
    BuildPopup(scene, root, ui.popup, hub, built);
    BuildJoystick(scene, root, ui.joystick, built);
    marker.SetActive(false);
    built.maxMarker = marker;

    BuildLoseWindow(lose, data, controls, built);
    BuildWinWindow(scene, win, ui, controls, built);

    hub._mainScreen = main;
    hub._winWindow = win;
    hub._looseWindow = lose;
    hub._bucksIcon = built.bucksIcon;
    // The result windows are switched off only once their contents are in place, which leaves the
    // main screen as the one active at the start.
    win.SetActive(false);
    lose.SetActive(false);
    return built;
}

namespace {

// What each main control lacks when it cannot act, for the note a press on it shows.
void WireRefusals(const InterfaceObjects& ui, const InterfaceData& data,
                  game::GameManager& manager) {
    // The reasons below are stored on components and run at a later press, so they keep a Ref they
    // can test, along with their own copies of the texts, instead of references to this function's
    // parameters.
    const engine::Ref<game::GameManager> gm(&manager);
    const RefusalData& texts = data.refusal;
    // Gives the text for the missing cash, or an empty string when the cost is covered; callers
    // read empty as "money is not the obstacle".
    auto needCash = [gm, format = texts.note.text.text](float cost) {
        const economic::EconomicManager& ledger = economic::EconomicManager::Instance();
        const std::optional<double> cash = gm ? ledger.GetCashValue(*gm) : std::nullopt;
        // With a cost of 50 and 30 in cash, 20 is missing and goes into the text; with 50 or more
        // the text is empty. If no cash value can be had, the whole cost counts as missing.
        const float missing = cash ? cost - static_cast<float>(*cash) : cost;
        return missing > 0 ? ui::ApplyComposite(format, ui::FormatValue(missing)) : std::string();
    };
    // A control without a button or without a RefusedPress is passed over, so a reason can be set
    // without checking first.
    auto reasonOf = [&](ControlId id, std::function<std::string()> reason) {
        engine::Button* b = ui.controls[static_cast<int>(id)].Get();
        if (ui::RefusedPress* r = b ? b->Owner().GetComponent<ui::RefusedPress>() : nullptr)
            r->_reason = std::move(reason);
    };
    // Missing cash is named first. Once the cost is covered the answer is the no-pair text,
    // without a look at the crowd, so it is meaningful only when the merge really cannot act.
    reasonOf(ControlId::Merge, [gm, needCash, noPair = texts.noPair] {
        if (!gm) return std::string();
        const std::string cash = needCash(gm->_mergeCost);
        return cash.empty() ? noPair : cash;
    });
    const std::pair<ControlId, economic::EconomicType> tracks[] = {
        {ControlId::UpgradeMaxWarriors, economic::EconomicType::MaxWarriors},
        {ControlId::UpgradeIncome, economic::EconomicType::IncomeMult}};
    for (const auto& [id, type] : tracks) {
        // The browser's compiler cannot capture a structured binding: it is copied by name.
        reasonOf(id, [gm, needCash, type = type, atMax = texts.atMax] {
            if (!gm) return std::string();
            // Looked up at each call, so the answer follows upgrades bought since the wiring.
            const economic::EconomicEntry& entry =
                type == economic::EconomicType::MaxWarriors ? gm->_maxWarriors : gm->_incomeMult;
            // Tested before the cost, so a finished track says it is at its maximum instead of
            // asking for more cash.
            if (entry.IsMax()) return atMax;
            return needCash(
                economic::EconomicManager::Instance().GetCurrentCost(static_cast<int>(type)));
        });
    }
}

}  // namespace

// Run this after BuildInterface, on the objects it returned, and once for each interface, since it
// adds listeners and components. Buttons and screen parts are tested before use, so one that is
// absent is skipped and the rest is still wired.
void WireControls(const InterfaceObjects& ui, const InterfaceData& data,
                  game::GameManager& manager) {
    using game::GameManager;
    // Takes only manager methods without arguments or result, which lets one helper serve all four
    // actions.
    auto bind = [&](ControlId id, void (GameManager::*action)()) {
        if (engine::Button* b = ui.controls[static_cast<int>(id)].Get())
            b->AddPersistentListener(&manager, action);
    };
    bind(ControlId::Fight, &GameManager::FightAction);
    bind(ControlId::Merge, &GameManager::MergeAction);
    bind(ControlId::Retry, &GameManager::ResetGame);
    bind(ControlId::Continue, &GameManager::NextLevel);
    manager._mergeButton = ui.controls[static_cast<int>(ControlId::Merge)];
    // Off until the manager's creation step refreshes it: a crowd of one has no pair.
    if (engine::Button* merge = manager._mergeButton.Get()) merge->SetInteractable(false);
    // The upgrade controls buy through their own upgrade buttons, which the manager registers
    // with its tracks.
    auto upgrade = [&](ControlId id) -> economic::UpgradeButton* {
        // A missing control yields null, which leaves the manager's matching reference empty.
        engine::Button* b = ui.controls[static_cast<int>(id)].Get();
        if (!b) return nullptr;
        auto& button = b->Owner().AddComponent<economic::UpgradeButton>();
        button._targetButton = b;
        return &button;
    };
    manager._maxWarriorsButton = upgrade(ControlId::UpgradeMaxWarriors);
    manager._incomeMultButton = upgrade(ControlId::UpgradeIncome);
    // Relies on the RefusedPress components that BuildControls put on the main-screen controls.
    WireRefusals(ui, data, manager);
    if (ui::GameUI* hub = ui.hub.Get())
        if (ui::BossStage* boss = hub->_bossStage.Get()) boss->_gameManager = manager;
    manager._textMeshLevel = ui.levelLabel;
    if (ui::WinScreen* win = ui.winScreen.Get()) win->_gameManager = manager;
    if (ui::LooseScreen* lose = ui.looseScreen.Get()) lose->_gameManager = manager;
    if (ui::DamageNumbers* numbers = ui.damageNumbers.Get()) numbers->_gameManager = manager;
    if (tutorials::Tutorial2* two = ui.tutorial2.Get()) two->_gameManager = manager;
    if (tutorials::Tutorial3* three = ui.tutorial3.Get()) three->_gameManager = manager;
}

}  // namespace app
