#include "ui/profit_text.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <vector>

#include "platform/core/scene.hpp"
#include "platform/tween/tweens.hpp"
#include "ui/composite_format.hpp"
#include "ui/game_ui.hpp"
#include "ui/interface_point.hpp"
#include "utils/char_conv.hpp"

namespace ui {
namespace {

constexpr float kRise = 100;  // screen pixels

}  // namespace

std::string ProfitText::FormatAmount(float value) {
    std::array<char, 64> buffer;
    const float magnitude = std::abs(value);
    // Plain digits for everyday amounts, E notation only past seven digits or below 1e-5.
    const bool plain = value == 0 || (magnitude >= 1e-5f && magnitude < 1e7f);
    const auto result =
        plain ? utils::ToCharsFixed(buffer.data(), buffer.data() + buffer.size(), value)
              : utils::ToChars(buffer.data(), buffer.data() + buffer.size(), value);
    std::string text(buffer.data(), result.ptr);
    std::replace(text.begin(), text.end(), 'e', 'E');
    return text;
}

void ProfitText::Play(glm::vec3 position, float value, const TopBand& band) {
    if (engine::TextLabel* text = _text.Get())
        text->SetText(ApplyComposite("+${0}", FormatAmount(value)));
    if (engine::InterfaceRect* rect = _rect.Get()) {
        if (const auto point = WorldToInterfacePoint(GetScene(), position, GetTransform()))
            rect->SetAnchoredPosition(*point);
        band.KeepBelow(*rect, kRise);
    }
    Animate();
}

void ProfitText::Animate() {
    engine::Tweens& tweens = GetScene().GetTweens();
    engine::Sequence sequence = tweens.CreateSequence().SetTimeScale(1);
    engine::FadeGroup* group = _canvasGroup.Get();
    auto fade = [&](float to, float duration) {
        if (!group) {
            sequence.AppendInterval(duration);
            return;
        }
        // The tween dies with the group, so the raw pointer is never used after it.
        sequence.Append(tweens.FloatTo(
            *group, [group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); },
            to, duration));
    };
    fade(1, 0.3f);
    sequence.AppendInterval(0.4f);
    fade(0, 0.3f);
    engine::Ref<engine::SceneObject> self(Owner());
    auto finish = [sequence, self] {
        std::erase(GameUI::Sequences, sequence);
        if (engine::SceneObject* object = self.Get()) object->GetScene().Destroy(*object);
    };
    sequence.AppendCallback(finish);
    // Also when every tween is completed with the steps inside sequences skipped (a level
    // cleared on a loss): the text must not outlive its sequence.
    sequence.OnComplete(finish);
    if (engine::InterfaceRect* rect = _rect.Get()) {
        engine::Transform& moved = rect->GetTransform();
        sequence.Insert(0, tweens.MoveAxisTo(moved, engine::Axis::Y, moved.Position().y + kRise,
                                             sequence.Duration()));
    }
    GameUI::Sequences.push_back(sequence);
}

void ProfitText::RemapRefs(const engine::CloneMap& map) {
    _text.Remap(map);
    _canvasGroup.Remap(map);
    _rect.Remap(map);
}

}  // namespace ui
