/*
 * Asks the active scene's event system about the mouse first, then about each current touch by its
 * finger id, and stops at the first hit.
 */
#include "utils/canvas_utils.hpp"

#include "platform/core/scene.hpp"
#include "platform/interface/event_system.hpp"

namespace utils {

bool CanvasUtils::IsPointerOverUI() {
    engine::Scene* scene = engine::Scene::Active();
    if (!scene) return false;
    engine::EventSystem& events = scene->Events();
    if (events.IsPointerOverInterface(engine::EventSystem::kMouse)) return true;
    for (const engine::Touch& touch : scene->GetInput().Touches())
        if (events.IsPointerOverInterface(touch.fingerId)) return true;
    return false;
}

}  // namespace utils
