// Fuzz target: the input is a scene file laid over the default scene, loaded as crowdforge-sim
// loads --scene. Each input must give scene data or at least one message naming a fault; a
// crash, a hang, a sanitizer report or a load that gives both or neither is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/scene_file/scene_file.hpp"
#include "app/scene_file/scene_schema.hpp"
#include "tests/fuzz/default_document.hpp"

namespace {

void Require(bool holds) {
    if (!holds) std::abort();
}

// A message goes to a terminal: no byte of the input may reach it unescaped.
void RequirePrintable(const std::string& message) {
    Require(!message.empty());
    for (const char c : message) Require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> errors;
    std::optional<app::Json> overrides = app::ParseSceneJson(text, "fuzz.json", errors);
    if (!overrides) {
        Require(!errors.empty());
        for (const std::string& e : errors) {
            Require(e.rfind("fuzz.json", 0) == 0);
            RequirePrintable(e);
        }
        return 0;
    }
    Require(errors.empty() && overrides->is_object());
    app::SceneIssues issues;
    const app::Json merged = app::MergeScene(fuzz::DefaultDocument(), *overrides);
    app::SceneData scene = app::ReadSceneData(merged, issues);
    for (const std::string& m : issues.Listed()) RequirePrintable(m);
    if (issues.Empty()) {
        // What a loaded scene promises the game.
        Require(scene.gameManager.levels.size() >= 5);
        Require(!scene.unitCollection.units.empty());
    }
    return 0;
}
