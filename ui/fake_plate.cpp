/*
 * Attach picks the object to follow, keeps the main camera of that moment and writes the label
 * once. From then on each frame carries the object's world position through the camera to the
 * screen and into _root's local space, where _rect is placed. If any of those four references is
 * gone, the plate stays where it was.
 */
#include "ui/fake_plate.hpp"

#include <array>
#include <string_view>
#include <vector>

#include "platform/core/random.hpp"
#include "platform/core/scene.hpp"
#include "ui/composite_format.hpp"

namespace ui {
namespace {

// Words between spaces; runs of spaces and spaces at the ends give no empty words.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < text.size()) {
        const size_t start = text.find_first_not_of(' ', i);
        if (start == std::string_view::npos) break;
        // The last word has no space after it, so find gives npos and min turns that into the
        // text's end: "Al  Bo" yields 0 to 2, then 4 to 6.
        const size_t end = std::min(text.find(' ', start), text.size());
        words.push_back(text.substr(start, end - start));
        i = end;
    }
    return words;
}

}  // namespace

void FakePlate::Attach(engine::Transform& obj) {
    _realWorldObj = &obj;
    _camera = engine::Camera::Main(GetScene());
    Owner().SetActive(true);

    const std::vector<std::string_view> titles = Words(_titles);
    engine::Random& random = GetScene().EffectsRandom();
    const std::string_view title =
        titles.empty()
            ? std::string_view{}
            : titles[static_cast<size_t>(random.Range(0, static_cast<int>(titles.size())))];
    const std::string icon = std::to_string(random.Range(_minIcon, _maxIcon));
    // Both entries are views, into icon and _titles, so icon must stay a named string until the
    // label is built.
    const std::array<std::string_view, 2> args{icon, title};
    std::string text;
    ApplyComposite(_format, args, text);
    if (_titleText) _titleText->SetText(text);
}

void FakePlate::OnFrame() {
    engine::Transform* followed = _realWorldObj.Get();
    engine::Camera* camera = _camera.Get();
    if (!followed || !camera || !_root || !_rect) return;
    const glm::vec3 screen = camera->WorldToScreen(followed->Position());
    const glm::vec3 local = _root->GetTransform().InverseTransformPoint(screen);
    _rect->SetAnchoredPosition({local.x, local.y});
}

void FakePlate::RemapRefs(const engine::CloneMap& map) {
    _titleText.Remap(map);
    _root.Remap(map);
    _rect.Remap(map);
    _camera.Remap(map);
    _realWorldObj.Remap(map);
}

}  // namespace ui
