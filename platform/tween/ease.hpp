#pragma once
// Easing curves: map a tween's share of time played, t in [0, 1], to the share of the way
// covered. Every curve gives exactly 0 for t <= 0 and exactly 1 for t >= 1, so a tween always
// lands on its end values; Back (overshoot 1.70158) and Elastic leave [0, 1] in between.
// The curve shapes are GLM's (gtx/easing); this file names them and pins the end points.

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// clang-format off
enum class Ease : uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

float EaseValue(Ease ease, float t);

// "OutQuad" and so on, for scene files and messages; nullopt for an unknown name.
std::string_view EaseName(Ease ease);
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace engine
