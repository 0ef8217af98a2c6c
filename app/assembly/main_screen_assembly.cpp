/*
 * Builds the contents of the main screen: level label, cash icon, counters, level progress, boss
 * stage and full-crowd marker. Each builder creates its objects under the main screen, or for some
 * counters under a control, and leaves references in the hub, in the built objects or in both.
 * Elements anchored to the top edge are also added to the band that the builders share. Parts that
 * should not show at first are created complete and then switched off, so the references to them
 * are already set.
 */
#include "app/assembly/main_screen_assembly.hpp"

#include "app/assembly/interface_elements.hpp"
#include "app/scene_file/scene_schema.hpp"
#include "platform/interface/interface_image.hpp"
#include "platform/interface/interface_rect.hpp"
#include "ui/boss_stage.hpp"
#include "ui/level_progress.hpp"
#include "ui/on_enable_scale.hpp"

namespace app {

// The object must already have an InterfaceRect, as those made by Element do, because the result
// of the lookup is dereferenced unchecked.
void AddToBand(ui::TopBand& band, engine::SceneObject& o, const RectData& r) {
    // A main-screen element held to the top edge belongs to the top band.
    if (r.anchorMin.y >= 1) band.Add(*o.GetComponent<engine::InterfaceRect>());
}

void BuildLevelAndBucks(engine::Scene& scene, engine::SceneObject& main, const InterfaceData& ui,
                        ui::TopBand& band, InterfaceObjects& built) {
    built.levelLabel = Label(scene, "LevelLabel", main, ui.levelLabel);
    AddToBand(band, built.levelLabel->Owner(), ui.levelLabel.rect);
    engine::SceneObject& bucks = Element(scene, "BucksIcon", main, ui.bucksIcon.rect);
    AddToBand(band, bucks, ui.bucksIcon.rect);
    auto& coin = bucks.AddComponent<engine::InterfaceImage>();
    coin.SetPicture(engine::PictureId::Coin);
    coin.SetTakesInput(false);
    // The amount is a child stretched over the coin, and is left out when the data has no text for
    // it.
    if (!ui.bucksIcon.text.text.empty()) {
        engine::SceneObject& text = Element(scene, "Text", bucks, kFullScreen);
        AddText(text, ui.bucksIcon.text);
    }
    built.bucksIcon = bucks;
}

void BuildCounters(engine::Scene& scene, engine::SceneObject& main, const InterfaceData& ui,
                   const ControlObjects& controls, ui::TopBand& band, ui::GameUI& hub,
                   InterfaceObjects& built) {
    for (const CounterData& counter : ui.counters) {
        // The main screen is the fallback: a parent key that matches no control, an empty one
        // included, leaves the counter there.
        engine::SceneObject* parent = &main;
        for (int i = 0; i < kControlCount; ++i)
            if (counter.parent == ControlKey(static_cast<ControlId>(i))) parent = controls[i];
        engine::TextLabel& label =
            AddText(Element(scene, "Counter." + counter.name, *parent, counter.rect), counter.text);
        // A counter on a control is placed relative to that control, so its own anchors say
        // nothing about the screen's top edge.
        if (parent == &main) AddToBand(band, label.Owner(), counter.rect);
        // The same label is registered twice: by type for the hub, and by name in the built
        // objects.
        hub._counters.push_back({counter.type, label});
        built.counters.emplace_back(counter.name, label);
    }
}

void BuildLevelProgress(engine::Scene& scene, engine::SceneObject& main,
                        const LevelProgressData& data, int marks, ui::TopBand& band,
                        ui::GameUI& hub) {
    engine::SceneObject& bar = Element(scene, "LevelProgress", main, data.bar.rect);
    AddPicture(bar, data.bar).SetTakesInput(false);
    AddToBand(band, bar, data.bar.rect);
    auto& progress = bar.AddComponent<ui::LevelProgress>();
    engine::InterfaceImage& fill =
        AddPicture(Element(scene, "Fill", bar, data.fill.rect), data.fill);
    fill.SetTakesInput(false);
    fill.SetFillAmount(0);
    progress._fill = fill;
    // The marks share one rect and are registered in the order they are made; `marks` is the
    // largest pack count of any level, so a shorter level has more marks than packs.
    for (int i = 0; i < marks; ++i) {
        engine::SceneObject& mark = Element(scene, "Mark", bar, data.mark.rect);
        AddPicture(mark, data.mark).SetTakesInput(false);
        progress._marks.emplace_back(mark.GetComponent<engine::InterfaceImage>());
    }
    engine::SceneObject& boss = Element(scene, "Boss", bar, data.boss.rect);
    AddPicture(boss, data.boss).SetTakesInput(false);
    progress._bossMark = boss.GetComponent<engine::InterfaceImage>();
    // The bar needs both colours to tell reached marks from the others; the first is the one the
    // mark pictures already carry.
    progress._markColor = data.mark.color;
    progress._reachedColor = data.reachedColor;
    boss.SetActive(false);
    hub._levelProgress = progress;
}

void BuildBossStage(engine::Scene& scene, engine::SceneObject& main, const BossStageData& data,
                    ui::GameUI& hub) {
    // The stage object stays active and carries the component, while its banner and bar are
    // switched off separately.
    engine::SceneObject& stage = Element(scene, "BossStage", main, kFullScreen);
    auto& boss = stage.AddComponent<ui::BossStage>();
    boss._bannerSeconds = data.seconds;
    engine::SceneObject& banner = Label(scene, "Banner", stage, data.banner).Owner();
    banner.AddComponent<ui::OnEnableScale>();
    banner.SetActive(false);
    boss._banner = banner;
    engine::SceneObject& bar = Element(scene, "Bar", stage, data.bar.rect);
    AddPicture(bar, data.bar).SetTakesInput(false);
    // Being a child of the bar, the fill appears and disappears with it.
    engine::InterfaceImage& fill =
        AddPicture(Element(scene, "Fill", bar, data.fill.rect), data.fill);
    fill.SetTakesInput(false);
    boss._fill = fill;
    bar.SetActive(false);
    boss._bar = bar;
    hub._bossStage = boss;
}

// The marker is returned still active; BuildInterface switches it off after the remaining parts
// are built. The hub keeps its rect, not the object.
engine::SceneObject& BuildMaxMarker(engine::Scene& scene, engine::SceneObject& main,
                                    const LabelData& data, ui::GameUI& hub) {
    engine::SceneObject& marker = Element(scene, "MaxMarker", main, data.rect);
    AddText(marker, data.text);
    marker.AddComponent<ui::OnEnableScale>();
    hub._max = marker.GetComponent<engine::InterfaceRect>();
    return marker;
}

}  // namespace app
