#include "ui/confetti_animation_gui.hpp"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/random.hpp"
#include "platform/core/scene.hpp"
#include "platform/tween/tweens.hpp"
#include "ui/game_ui.hpp"

namespace ui {
namespace {

// The fall of one piece from where the burst left it: down by `drop`, sideways by up to `drift`
// either way, then back to the centre. Listed with the interface sequences.
void StartFall(engine::Transform& piece, float duration, float drop, float drift) {
    engine::Tweens& tweens = piece.Owner().GetScene().GetTweens();
    const glm::vec3 p = piece.LocalPosition();
    const float d = piece.Owner().GetScene().EffectsRandom().Range(-1.0f, 1.0f);
    engine::Sequence fall = tweens.CreateSequence();
    fall.Append(
        tweens.MoveAxisTo(piece, engine::Axis::Y, p.y - drop, duration, engine::Space::Local));
    fall.Insert(0, tweens.MoveAxisTo(piece, engine::Axis::X, p.x - d * drift, duration,
                                     engine::Space::Local));
    engine::Ref<engine::Transform> pieceRef(piece);
    auto finish = [fall, pieceRef] {
        std::erase(GameUI::Sequences, fall);
        if (engine::Transform* t = pieceRef.Get()) t->SetLocalPosition({0, 0, 0});
    };
    fall.AppendCallback(finish);
    // Completing every tween while skipping the steps inside sequences (a level cleared on a
    // loss) still runs this, so the piece goes home and the list does not keep a dead entry.
    fall.OnComplete(finish);
    GameUI::Sequences.push_back(fall);
}

}  // namespace

void ConfettiAnimationGUI::OnCreate() {
    MakePieces();
}

// A window that plays its celebrations as it is first shown plays this burst before the scene
// reaches this component's creation hook: whichever comes first makes the pieces.
void ConfettiAnimationGUI::MakePieces() {
    engine::InterfaceImage* original = _confettiTemplate.Get();
    engine::FadeGroup* root = _root.Get();
    if (_piecesMade || !original || !root) return;
    _piecesMade = true;
    engine::Scene& scene = GetScene();
    for (int i = 0; i < _confettiCount; ++i) {
        engine::SceneObject& clone = scene.Clone(original->Owner(), &root->Owner());
        _pool.emplace_back(clone.GetComponent<engine::InterfaceImage>());
    }
}

void ConfettiAnimationGUI::Play() {
    MakePieces();
    // Ends a burst still running (and any other listed interface sequence) before this one.
    GameUI::Clean();

    const float t = _animationTime;
    engine::Tweens& tweens = GetScene().GetTweens();
    engine::FadeGroup* root = _root.Get();
    if (root) root->SetAlpha(1);

    engine::Sequence burst = tweens.CreateSequence();
    burst.AppendInterval(0.5f * t);
    if (root) {
        // The tween dies with the group, so the raw pointer is never used after it.
        burst.Append(tweens.FloatTo(
            *root, [root] { return root->Alpha(); }, [root](float a) { root->SetAlpha(a); }, 0,
            0.25f * t));
    } else {
        burst.AppendInterval(0.25f * t);
    }
    burst.AppendInterval(0.25f * t);
    auto unlist = [burst] { std::erase(GameUI::Sequences, burst); };
    burst.AppendCallback(unlist);
    burst.OnComplete(unlist);  // also when the steps inside are skipped
    GameUI::Sequences.push_back(burst);

    engine::Random& random = GetScene().EffectsRandom();
    const float drop = _confettiDrop;
    const float drift = static_cast<float>(_confettiCount);
    for (const engine::Ref<engine::InterfaceImage>& ref : _pool) {
        engine::InterfaceImage* piece = ref.Get();
        if (!piece) continue;
        const glm::vec2 r = random.InsideUnitCircle();
        if (!_confettiSprites.empty()) {
            const int i = random.Range(0, static_cast<int>(_confettiSprites.size()));
            piece->SetPicture(_confettiSprites[static_cast<size_t>(i)]);
        }
        engine::Transform& transform = piece->GetTransform();
        burst.Insert(0, tweens.LocalMoveTo(transform, {r.x * _range, r.y * _range, 0}, 0.2f * t));
        engine::Ref<engine::Transform> pieceRef(transform);
        burst.InsertCallback(0.21f * t, [pieceRef, t, drop, drift] {
            if (engine::Transform* p = pieceRef.Get()) StartFall(*p, 0.6f * t, drop, drift);
        });
    }
}

void ConfettiAnimationGUI::RemapRefs(const engine::CloneMap& map) {
    _root.Remap(map);
    _confettiTemplate.Remap(map);
    for (engine::Ref<engine::InterfaceImage>& piece : _pool) piece.Remap(map);
}

}  // namespace ui
