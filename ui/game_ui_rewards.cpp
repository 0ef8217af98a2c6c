// The hub's reward displays: the cash flight, the full-crowd marker, the popup and the profit
// text. Their sequences, but for the popup with a button, run on real time in Sequences.

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/geometric.hpp>

#include "platform/core/random.hpp"
#include "platform/core/scene.hpp"
#include "platform/tween/tweens.hpp"
#include "ui/game_ui.hpp"

#include <glm/geometric.hpp>
#include "ui/interface_point.hpp"

namespace ui {
namespace {

// The cash icon's arrival punch; a running one starts over rather than adding to it.
void PunchBucksIcon(const engine::Ref<engine::SceneObject>& icon) {
    engine::SceneObject* object = icon.Get();
    if (!object) return;
    engine::Tweens& tweens = object->GetScene().GetTweens();
    tweens.RewindTarget(object->GetTransform(), true);
    tweens.PunchScale(object->GetTransform(), glm::vec3(0.2f), 0.4f, 10, 1.0f);
}

void SetAlphaTween(engine::Tweens& tweens, engine::Sequence& sequence, engine::FadeGroup& group,
                   float to, float duration) {
    engine::FadeGroup* g = &group;  // the tween dies with the group, so this never dangles
    sequence.Append(tweens.FloatTo(
        group, [g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, to, duration));
}

}  // namespace

void GameUI::BucksAnimation(float value, std::optional<glm::vec3> position,
                            std::optional<CashEarned> earned) {
    engine::SceneObject* original = _bucksTemplate.Get();
    const float n = std::clamp(value / static_cast<float>(_bucksDivider),
                               static_cast<float>(_minBucks), static_cast<float>(_maxBucks));
    const int count = original ? static_cast<int>(std::ceil(n)) : 0;
    // Shared by the coins' landings and the flight's end, whichever comes first.
    auto flight = std::make_shared<CashCounter::Flight>();
    if (earned) {
        *flight = _cash.Hold(earned->balance, earned->amount, count);
        PaintCash();
    }
    if (count == 0) return;
    engine::Scene& scene = GetScene();
    engine::Tweens& tweens = scene.GetTweens();
    engine::Transform& hub = GetTransform();

    std::optional<glm::vec2> start;
    if (position) start = WorldToInterfacePoint(scene, *position, hub);

    engine::Sequence sequence = tweens.CreateSequence();
    std::vector<engine::Ref<engine::SceneObject>> icons;
    for (int i = 0; i < count; ++i) {
        engine::SceneObject& icon = scene.Clone(*original, &Owner());
        if (start) {
            const glm::vec2 at{start->x, start->y + 50};
            if (engine::InterfaceRect* rect = icon.GetComponent<engine::InterfaceRect>()) {
                rect->SetAnchoredPosition(at);
            } else {
                icon.GetTransform().SetLocalPosition({at, 0});
            }
        } else {
            const glm::vec2 r = scene.EffectsRandom().InsideUnitCircle();
            icon.GetTransform().SetLocalPosition({r.x * _bucksRadius, r.y * _bucksRadius, 0});
        }
        engine::Ref<engine::SceneObject> iconRef(icon);
        sequence.AppendCallback([iconRef] {
            if (engine::SceneObject* o = iconRef.Get()) o->SetActive(true);
        });
        sequence.AppendInterval(0.01f);
        icons.push_back(iconRef);
    }

    const float d1 = sequence.Duration();
    sequence.AppendInterval(_bucksAnimTime);
    const float d2 = sequence.Duration();
    const float t = d1 + 0.5f;
    const float length = d2 - t;
    const engine::Ref<GameUI> self(this);
    const glm::vec3 target =
        _bucksIcon ? _bucksIcon->GetTransform().Position() : hub.Position();  // read now
    for (const engine::Ref<engine::SceneObject>& icon : icons) {
        engine::Transform& transform = icon->GetTransform();
        sequence.Insert(t, tweens.MoveTo(transform, target, length).OnComplete([self, flight] {
            if (GameUI* h = self.Get()) h->LandCoin(*flight);
        }));
        sequence.Insert(t, tweens.ScaleTo(transform, 1.0f, length));
    }

    auto finish = [self, sequence, flight, icons = std::move(icons)] {
        for (const engine::Ref<engine::SceneObject>& icon : icons)
            if (engine::SceneObject* o = icon.Get()) o->GetScene().Destroy(*o);
        std::erase(GameUI::Sequences, sequence);
        // Coins whose move never ended (their icon went first) still bring their cash.
        if (GameUI* h = self.Get(); h && flight->coins > 0) {
            h->_cash.LandAll(*flight);
            h->PaintCash();
        }
    };
    sequence.AppendCallback(finish);
    // Also when every tween is completed with the steps inside sequences skipped (a level
    // cleared on a loss): no icon may outlive its flight.
    sequence.OnComplete(finish);
    Sequences.push_back(sequence);
}

void GameUI::LandCoin(CashCounter::Flight& flight) {
    _cash.Land(flight);
    PaintCash();
    // Coins landing together punch once: a punch started over several times in a frame would
    // only cost the frame.
    const long long frame = GetScene().GetTime().FrameCount();
    if (frame != _punchFrame) {
        _punchFrame = frame;
        PunchBucksIcon(_bucksIcon);
    }
    OnCoinArrived.Raise();
}

void GameUI::PaintCash() {
    const auto shown = static_cast<float>(_cash.Shown());
    PaintLabels(CounterType::Money, shown, FormatValue(shown, false), {});
}

void GameUI::ShowMax(engine::Transform& tr) {
    OnMaxUnitCount.Raise();
    _hideMax.Stop();
    engine::InterfaceRect* marker = _max.Get();
    if (!marker) return;
    // Hidden and shown again, so whatever plays on showing starts over.
    marker->Owner().SetActive(false);
    marker->Owner().SetActive(true);
    // Just over the top warrior's helmet, whatever its size on screen.
    const glm::vec3 head = tr.Position() + glm::vec3(0, kOverHead * tr.LossyScale().y, 0);
    if (const auto point = WorldToInterfacePoint(GetScene(), head, GetTransform()))
        marker->SetAnchoredPosition({0, point->y + _maxOffset});
    _hideMax = StartRoutine(HideMax());
}

engine::Routine GameUI::HideMax() {
    co_await engine::WaitSeconds{1};
    if (engine::InterfaceRect* marker = _max.Get()) marker->Owner().SetActive(false);
    _hideMax.Reset();
}

bool GameUI::IsMaxShown() const {
    const engine::InterfaceRect* marker = _max.Get();
    return marker && marker->Owner().IsActiveSelf();
}

void GameUI::ShowPopup(std::string_view message, float popupTime,
                       std::optional<engine::PictureId> popupIcon,
                       std::vector<engine::Ref<AbstractAnimationGUI>> animations,
                       std::function<void()> buttonCallback) {
    // The replaced popup's last step never runs.
    if (_popupSequence.IsActive()) {
        _popupSequence.Kill();
        std::erase(Sequences, _popupSequence);
    }
    _popupSequence = {};
    for (const engine::Ref<AbstractAnimationGUI>& animation : _animations)
        if (AbstractAnimationGUI* a = animation.Get()) a->Stop();
    _animations.clear();

    engine::FadeGroup* popup = _popup.Get();
    if (engine::TextLabel* text = _popupText.Get()) text->SetText(message);
    if (popup) {
        popup->SetAlpha(1);
        popup->Owner().SetActive(true);
    }
    if (engine::InterfaceImage* icon = _popupIcon.Get()) {
        icon->Owner().SetActive(popupIcon.has_value());
        if (popupIcon) icon->SetPicture(*popupIcon);
    }

    if (!animations.empty()) {
        _animations = animations;
        for (const engine::Ref<AbstractAnimationGUI>& animation : animations)
            if (AbstractAnimationGUI* a = animation.Get()) a->Play();
    }

    const bool withButton = static_cast<bool>(buttonCallback);
    if (engine::Button* button = _popupButton.Get()) button->Owner().SetActive(withButton);
    if (engine::InterfaceImage* tint = _popupTint.Get()) tint->SetEnabled(withButton);
    if (withButton) {
        if (popup) {
            popup->SetInteractable(true);
            popup->SetBlocksInput(true);
        }
        if (engine::Button* button = _popupButton.Get()) {
            button->RemoveAllRuntimeListeners();  // the scene's own listeners stay
            button->AddListener(std::move(buttonCallback));
        }
    }

    if (!popup) return;
    engine::Tweens& tweens = GetScene().GetTweens();
    engine::Transform& transform = popup->GetTransform();
    engine::Sequence sequence = tweens.CreateSequence();
    if (withButton) {
        // Game time, unlisted: it stays until a later popup or the caller's own action.
        sequence.Append(tweens.ScaleTo(transform, 1.0f, 0));
        SetAlphaTween(tweens, sequence, *popup, 0, 0);
        SetAlphaTween(tweens, sequence, *popup, 1, 0.5f);
        return;
    }
    sequence.Append(tweens.ScaleTo(transform, 0.0f, 0))
        .Append(tweens.ScaleTo(transform, 1.2f, 0.2f))
        .Append(tweens.ScaleTo(transform, 1.0f, 0.2f))
        .AppendInterval(popupTime);
    SetAlphaTween(tweens, sequence, *popup, 0, 0.5f);
    engine::Ref<GameUI> self(this);
    engine::Ref<engine::SceneObject> popupObject(popup->Owner());
    auto finish = [self, sequence, popupObject, animations = std::move(animations)] {
        for (const engine::Ref<AbstractAnimationGUI>& animation : animations)
            if (AbstractAnimationGUI* a = animation.Get()) a->Stop();
        if (GameUI* hub = self.Get()) hub->_animations.clear();
        if (engine::SceneObject* o = popupObject.Get()) o->SetActive(false);
        std::erase(GameUI::Sequences, sequence);
    };
    sequence.AppendCallback(finish);
    // Also when every tween is completed with the steps inside sequences skipped: a popup that
    // has run its course goes away.
    sequence.OnComplete(finish);
    Sequences.push_back(sequence);
    _popupSequence = sequence;
}

void GameUI::CreateProfitText(glm::vec3 position, float value) {
    ProfitText* original = _profitText.Get();
    if (!original) return;
    // Kills close together in place and time: each text starts a step over the ones still rising
    // there, so every amount stays readable.
    constexpr double kRising = 0.7;  // seconds a text takes to clear the next one's start
    constexpr float kNear = 0.5f;    // world units, along the ground
    constexpr float kStep = 0.2f;    // world units up a text
    const double now = GetScene().GetTime().Now();
    std::erase_if(_recentProfits, [&](const RecentProfit& r) { return now - r.time > kRising; });
    const glm::vec3 base = position;
    for (const RecentProfit& r : _recentProfits)
        if (glm::distance(glm::vec2(r.at.x, r.at.z), glm::vec2(base.x, base.z)) < kNear)
            position.y += kStep;
    _recentProfits.push_back({base, now});
    engine::SceneObject& clone = GetScene().Clone(original->Owner(), &Owner());
    if (ProfitText* text = clone.GetComponent<ProfitText>()) text->Play(position, value, _topBand);
}

void GameUI::RemapRewardRefs(const engine::CloneMap& map) {
    _profitText.Remap(map);
    _topBand.Remap(map);
    _max.Remap(map);
    _popup.Remap(map);
    _popupTint.Remap(map);
    _popupText.Remap(map);
    _popupIcon.Remap(map);
    _popupButton.Remap(map);
    _bucksTemplate.Remap(map);
    for (engine::Ref<AbstractAnimationGUI>& animation : _animations) animation.Remap(map);
}

}  // namespace ui
