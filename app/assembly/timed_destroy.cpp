/*
 * Sums frame times and destroys the owner once they reach the limit.
 */
#include "app/assembly/timed_destroy.hpp"

#include "platform/core/scene.hpp"

namespace app {

void TimedDestroy::OnFrame() {
    elapsed_ += GetScene().GetTime().DeltaTime();
    if (elapsed_ >= seconds_) GetScene().Destroy(Owner());
}

}  // namespace app
