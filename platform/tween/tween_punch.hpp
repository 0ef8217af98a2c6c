#pragma once
// The offset of a punch at eased progress e in [0, 1]: `vibrato` full swings out along the punch
// and back through the start, the backward half scaled by `elasticity` (0: never past the start,
// 1: as far back as forward), all fading linearly to exactly zero at e = 1.

#include <glm/vec3.hpp>

namespace engine {

glm::vec3 PunchOffset(glm::vec3 punch, float e, int vibrato, float elasticity);

}  // namespace engine
