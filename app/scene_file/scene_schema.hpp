#pragma once
// The scene file's schema: which keys each group holds, their types and rules, and the checks
// that span several keys (pile capacity against the largest crowd, the two distances).

#include "app/scene_file/scene_data.hpp"
#include "app/scene_file/scene_reader.hpp"

namespace app {

// Reads a whole scene document (already merged onto the default). Every fault is added to
// `issues`; the result is only meaningful when none was added.
SceneData ReadSceneData(const Json& document, SceneIssues& issues);

// Cells of the formation lattice (step 0.25) with -w/2 <= x < w/2 and -d/2 <= z < d/2: the
// largest crowd a pile of that rectangle can hold. The seed cell always counts, so a zero or
// negative size holds one.
int PileCapacity(glm::vec2 rectSize);

// The most memory a scene may plan for its field at its fullest (the largest crowd against the
// largest pack), by the loader's estimate; a scene past it is refused.
constexpr double kMaxFieldMegabytes = 2048;

// Names used in the file for the six controls (Interface.controls) and the counter types.
const char* ControlKey(ControlId id);
const char* CounterTypeName(ui::CounterType type);

}  // namespace app
