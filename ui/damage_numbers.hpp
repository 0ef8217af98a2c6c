#pragma once
// Critical hits answered on screen: a short number pops over the struck warrior, rises and
// fades. The numbers come from a fixed pool made at creation; when every one is showing, the
// oldest starts over, so a big fight never shows more than `_count`. Scaled game time.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "game/units/strike.hpp"
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/interface/fade_group.hpp"
#include "platform/interface/interface_rect.hpp"
#include "platform/interface/text_label.hpp"
#include "platform/tween/tween_sequence.hpp"
#include "ui/top_band.hpp"

namespace game {
class GameManager;
}

namespace ui {

class DamageNumbers : public engine::ComponentOf<DamageNumbers> {
public:
    // Scene values; each reference may be absent (then no number shows).
    engine::Ref<game::GameManager> _gameManager;  // its critical strikes show
    // One number, stored hidden: an interface rectangle anchored at its parent's bottom left,
    // with a text label and a fade group. Cloned `_count` times under this object, which must
    // sit where interface points are measured from (the canvas).
    engine::Ref<engine::SceneObject> _template;
    std::string _format;  // the damage, in the number format, put into {0}
    int _count{};         // numbers showing at once, at most
    float _time{};        // seconds a number shows
    float _rise{};        // screen pixels it rises meanwhile
    float _pop{};         // scale added at the peak of its pop
    float _height{};      // world units above the warrior's origin
    TopBand _topBand;     // the numbers stay under it, at their peak too

    // Shows `damage` over the world point.
    void Show(glm::vec3 position, float damage);
    int Showing() const;

    void OnCreate() override;
    void OnDestroyed() override;
    void RemapRefs(const engine::CloneMap& map) override;

private:
    struct Number {
        engine::Ref<engine::SceneObject> object;
        engine::Ref<engine::InterfaceRect> rect;
        engine::Ref<engine::TextLabel> text;
        engine::Ref<engine::FadeGroup> group;
        engine::Sequence sequence;  // inactive while hidden
    };
    void OnStrike(const game::Strike& strike);

    std::vector<Number> _pool;
    size_t _next = 0;  // the oldest number, shown next
    std::string _valueText;
    std::string _labelText;
};

}  // namespace ui
