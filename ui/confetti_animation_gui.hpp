#pragma once
// A confetti burst of length t (_animationTime, real time): the pieces fly out from the centre of
// _root to random points within _range (0 to 0.2 t), fall by _confettiDrop while drifting
// sideways (0.21 t to 0.81 t) and go back to the centre unseen; the whole burst fades out between
// 0.5 t and 0.75 t. Its sequences are in GameUI::Sequences. A new burst first completes every
// listed interface sequence (GameUI::Clean), the previous burst included.

#include <vector>

#include "platform/core/ref.hpp"
#include "platform/interface/fade_group.hpp"
#include "platform/interface/interface_image.hpp"
#include "platform/render/render_list.hpp"
#include "platform/tween/tween_sequence.hpp"
#include "ui/abstract_animation_gui.hpp"

namespace ui {

class ConfettiAnimationGUI
    : public engine::ComponentOf<ConfettiAnimationGUI, AbstractAnimationGUI> {
public:
    // Scene values.
    float _animationTime = 0;  // t, seconds
    // Pieces made once, on creation or at the first burst if that comes first; also the widest
    // sideways drift of a falling piece.
    int _confettiCount = 0;
    float _range{};                        // burst radius around the centre, _root's local units
    float _confettiDrop{};                 // how far each piece falls, local units
    engine::Ref<engine::FadeGroup> _root;  // parent of the pieces; expected clear
    engine::Ref<engine::InterfaceImage> _confettiTemplate;  // on a template object
    std::vector<engine::PictureId> _confettiSprites;        // one drawn for each piece per burst

    void Play() override;
    // A burst always runs to its end.
    void Stop() override {}

    const std::vector<engine::Ref<engine::InterfaceImage>>& Pool() const { return _pool; }

    void OnCreate() override;
    void RemapRefs(const engine::CloneMap& map) override;

private:
    void MakePieces();

    std::vector<engine::Ref<engine::InterfaceImage>> _pool;  // in creation order, never changed
    bool _piecesMade = false;
};

}  // namespace ui
