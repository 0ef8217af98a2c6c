/*
 * Maps a share of time to an eased share through GLM's easing functions, and converts curves to
 * and from their names. EaseValue settles both end points before its switch, so GLM only sees
 * values strictly between 0 and 1. EaseName and EaseFromName share one table indexed by the enum's
 * value, which makes them inverses for the declared curves.
 */
#include "platform/tween/ease.hpp"

#define GLM_ENABLE_EXPERIMENTAL
#include <array>

#include <glm/gtx/easing.hpp>

namespace engine {
namespace {

// Must follow the order of Ease: entry 5 is "OutQuad" because Ease::OutQuad is 5. A surplus name
// fails to compile, but a missing one only leaves an empty entry at the end.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",    "InSine",     "OutSine",    "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",     "OutBack",    "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce"};

}  // namespace

// The first test is written as !(t > 0) so that NaN gives 0 as well; t <= 0 would let it through
// to the curves. For a value in between, OutQuad at 0.5 gives 0.75.
float EaseValue(Ease ease, float t) {
    // GLM's curves are only defined on [0, 1] and some miss the end points by a rounding.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    // With no default case, compilers can warn when a new curve is left out.
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return glm::sineEaseIn(t);
        case Ease::OutSine:
            return glm::sineEaseOut(t);
        case Ease::InOutSine:
            return glm::sineEaseInOut(t);
        case Ease::InQuad:
            return glm::quadraticEaseIn(t);
        case Ease::OutQuad:
            return glm::quadraticEaseOut(t);
        case Ease::InOutQuad:
            return glm::quadraticEaseInOut(t);
        case Ease::InCubic:
            return glm::cubicEaseIn(t);
        case Ease::OutCubic:
            return glm::cubicEaseOut(t);
        case Ease::InOutCubic:
            return glm::cubicEaseInOut(t);
        case Ease::InQuart:
            return glm::quarticEaseIn(t);
        case Ease::OutQuart:
            return glm::quarticEaseOut(t);
        case Ease::InOutQuart:
            return glm::quarticEaseInOut(t);
        case Ease::InQuint:
            return glm::quinticEaseIn(t);
        case Ease::OutQuint:
            return glm::quinticEaseOut(t);
        case Ease::InOutQuint:
            return glm::quinticEaseInOut(t);
        case Ease::InExpo:
            return glm::exponentialEaseIn(t);
        case Ease::OutExpo:
            return glm::exponentialEaseOut(t);
        case Ease::InOutExpo:
            return glm::exponentialEaseInOut(t);
        case Ease::InCirc:
            return glm::circularEaseIn(t);
        case Ease::OutCirc:
            return glm::circularEaseOut(t);
        case Ease::InOutCirc:
            return glm::circularEaseInOut(t);
        case Ease::InBack:
            return glm::backEaseIn(t);
        case Ease::OutBack:
            return glm::backEaseOut(t);
        case Ease::InOutBack:
            return glm::backEaseInOut(t);
        case Ease::InElastic:
            return glm::elasticEaseIn(t);
        case Ease::OutElastic:
            return glm::elasticEaseOut(t);
        case Ease::InOutElastic:
            return glm::elasticEaseInOut(t);
        case Ease::InBounce:
            return glm::bounceEaseIn(t);
        case Ease::OutBounce:
            return glm::bounceEaseOut(t);
        case Ease::InOutBounce:
            return glm::bounceEaseInOut(t);
    }
    // Reached only by a number cast to Ease that names no curve; it then acts as Linear.
    return t;
}

std::string_view EaseName(Ease ease) {
    // A uint8_t enum can hold up to 255 while the table has 31 names, so the index is checked. The
    // "?" is not in the table, so EaseFromName turns it into nullopt.
    const auto i = static_cast<size_t>(ease);
    return i < kNames.size() ? kNames[i] : std::string_view("?");
}

std::optional<Ease> EaseFromName(std::string_view name) {
    // The match is exact and case-sensitive: "outquad" is not found.
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Ease>(i);
    return std::nullopt;
}

}  // namespace engine
