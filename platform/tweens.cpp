/*
 * Defines an Update that ignores both frame times and changes nothing.
 */
#include "platform/tweens.hpp"

namespace engine {

void Tweens::Update(float, float) {
    (void)scene_;
}

}  // namespace engine
