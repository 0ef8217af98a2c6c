/*
 * Builds a touch from the active scene's pointer state; having no active scene counts as no touch.
 */
#include "utils/touch_utils.hpp"

#include "platform/core/scene.hpp"

namespace utils {

std::optional<engine::Touch> TouchUtils::GetLastTouch() {
    engine::Scene* scene = engine::Scene::Active();
    if (!scene || !scene->GetInput().PointerHeld()) return std::nullopt;
    engine::Touch touch;
    touch.position = scene->GetInput().PointerPosition();
    return touch;
}

}  // namespace utils
