/*
 * Turns critical strikes into popping numbers by cycling through a ring of clones made at
 * creation. A strike passes the critical filter, is raised to its display height and projected to
 * an interface point, then takes the next slot of the ring. One sequence per slot drives scale,
 * rise and fade, and its completion hides the clone again, which is what the count of showing
 * numbers relies on.
 */
#include "ui/damage_numbers.hpp"

#include <algorithm>
#include <cmath>

#include "game/flow/game_manager.hpp"
#include "platform/core/scene.hpp"
#include "platform/tween/tweens.hpp"
#include "ui/composite_format.hpp"
#include "ui/interface_point.hpp"
#include "ui/number_format.hpp"

namespace ui {

void DamageNumbers::OnCreate() {
    engine::SceneObject* original = _template.Get();
    if (original) {
        engine::Scene& scene = GetScene();
        for (int i = 0; i < _count; ++i) {
            engine::SceneObject& clone = scene.Clone(*original, &Owner());
            clone.SetActive(false);
            _pool.push_back({clone,
                             clone.GetComponent<engine::InterfaceRect>(),
                             clone.GetComponent<engine::TextLabel>(),
                             clone.GetComponent<engine::FadeGroup>(),
                             {}});
        }
    }
    // Skipped once this component is gone.
    if (game::GameManager* manager = _gameManager.Get())
        manager->OnStrike.Add(this, &DamageNumbers::OnStrike);
}

void DamageNumbers::OnDestroyed() {
    // The sequences run in the scene's tweens rather than in this component, so they have to be
    // ended explicitly.
    for (Number& n : _pool) n.sequence.Kill();
}

void DamageNumbers::OnStrike(const game::Strike& strike) {
    if (strike.critical) Show(strike.position + glm::vec3(0, _height, 0), strike.damage);
}

void DamageNumbers::Show(glm::vec3 position, float damage) {
    if (_pool.empty()) return;
    Number& n = _pool[_next];
    _next = (_next + 1) % _pool.size();
    engine::SceneObject* object = n.object.Get();
    engine::InterfaceRect* rect = n.rect.Get();
    if (!object || !rect) return;
    const auto point = WorldToInterfacePoint(GetScene(), position, GetTransform());
    if (!point) return;

    // Must come before the slot is touched: a sequence left running would keep moving and scaling
    // the same object, and its completion would hide the new number partway through.
    n.sequence.Kill();  // the oldest number starts over
    if (engine::TextLabel* text = n.text.Get()) {
        FormatValueTo(std::round(damage), _valueText);
        ApplyComposite(_format, _valueText, _labelText);
        text->SetText(_labelText);
    }
    // Placement has a fixed order: position first, then the band limit at scale 1, and only then
    // scale 0 for the pop to grow from.
    rect->SetAnchoredPosition(*point);
    engine::Transform& transform = object->GetTransform();
    transform.SetLocalScale(glm::vec3(1));  // the size its pop is measured from
    _topBand.KeepBelow(*rect, _rise, 1 + _pop);
    transform.SetLocalScale(glm::vec3(0));
    object->SetActive(true);

    engine::Tweens& tweens = GetScene().GetTweens();
    const float t = _time;
    engine::Sequence sequence = tweens.CreateSequence();
    // The three steps add up to the whole time. With _time 2 the number grows until 0.4 s, settles
    // at scale 1 by 0.7 s and holds for the remaining 1.3 s.
    sequence.Append(tweens.ScaleTo(transform, 1 + _pop, 0.2f * t))
        .Append(tweens.ScaleTo(transform, 1.0f, 0.15f * t))
        .AppendInterval(0.65f * t);
    // The target height is read after the band limit was applied, so the rise starts from where
    // the number really stands.
    sequence.Insert(
        0, tweens.MoveAxisTo(transform, engine::Axis::Y, transform.Position().y + _rise, t));
    if (engine::FadeGroup* group = n.group.Get()) {
        // An earlier use of this slot may have left it faded. The fade covers the last 40 percent,
        // so with _time 2 it runs from 1.2 s to 2 s, ending with the rise.
        group->SetAlpha(1);
        // The tween dies with the group, so the raw pointer is never used after it.
        sequence.Insert(0.6f * t, tweens.FloatTo(
                                      *group, [group] { return group->Alpha(); },
                                      [group](float a) { group->SetAlpha(a); }, 0, 0.4f * t));
    }
    engine::Ref<engine::SceneObject> hide(*object);
    sequence.OnComplete([hide] {
        if (engine::SceneObject* o = hide.Get()) o->SetActive(false);
    });
    n.sequence = sequence;
}

int DamageNumbers::Showing() const {
    return static_cast<int>(std::count_if(_pool.begin(), _pool.end(), [](const Number& n) {
        const engine::SceneObject* o = n.object.Get();
        return o && o->IsActiveSelf();
    }));
}

void DamageNumbers::RemapRefs(const engine::CloneMap& map) {
    _gameManager.Remap(map);
    _template.Remap(map);
    _topBand.Remap(map);
    for (Number& n : _pool) {
        n.object.Remap(map);
        n.rect.Remap(map);
        n.text.Remap(map);
        n.group.Remap(map);
    }
}

}  // namespace ui
