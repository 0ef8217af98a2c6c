/*
 * Draws a level's progress as a fill, a row of pack marks and a boss mark at the end of the bar.
 * Paint works everything out from its arguments and the scene values, so calls can come in any
 * order.
 */
#include "ui/level_progress.hpp"

#include <algorithm>

#include "platform/core/scene_object.hpp"
#include "platform/interface/interface_rect.hpp"

namespace ui {
namespace {

// Puts a mark's centre at `share` of the bar's width.
void PlaceAt(engine::InterfaceImage& mark, float share) {
    if (auto* rect = mark.GetComponent<engine::InterfaceRect>()) {
        // Both anchors sit on one point, so the mark keeps its share when the bar's width changes.
        rect->SetAnchors({share, 0.5f}, {share, 0.5f});
        rect->SetAnchoredPosition({0, 0});
    }
}

}  // namespace

void LevelProgress::Paint(int cleared, int packs, bool bossLast) {
    packs = std::max(packs, 0);
    // Relies on packs being at least 0 by now: std::clamp is undefined when the upper bound is
    // below the lower.
    cleared = std::clamp(cleared, 0, packs);
    if (engine::InterfaceImage* fill = _fill.Get())
        fill->SetFillAmount(packs > 0 ? static_cast<float>(cleared) / static_cast<float>(packs)
                                      : 0.0f);
    for (size_t i = 0; i < _marks.size(); ++i) {
        engine::InterfaceImage* mark = _marks[i].Get();
        if (!mark) continue;
        const int pack = static_cast<int>(i);
        // The last pack's mark gives way to the boss mark only if there is one.
        const bool shown = pack < packs && !(bossLast && pack == packs - 1 && _bossMark);
        mark->Owner().SetActive(shown);
        if (!shown) continue;
        // With 4 packs the marks stand at 0.25, 0.5, 0.75 and 1; with 2 cleared, the fill ends
        // exactly on the second.
        PlaceAt(*mark, static_cast<float>(pack + 1) / static_cast<float>(packs));
        mark->SetColor(pack < cleared ? _reachedColor : _markColor);
    }
    if (engine::InterfaceImage* boss = _bossMark.Get()) {
        boss->Owner().SetActive(bossLast && packs > 0);
        PlaceAt(*boss, 1);
        boss->SetColor(cleared >= packs ? _reachedColor : _markColor);
    }
}

void LevelProgress::RemapRefs(const engine::CloneMap& map) {
    _fill.Remap(map);
    for (engine::Ref<engine::InterfaceImage>& mark : _marks) mark.Remap(map);
    _bossMark.Remap(map);
}

}  // namespace ui
