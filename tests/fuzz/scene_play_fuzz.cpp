// Fuzz target, for runs by hand (not in CI): a scene file that loads is then played for two
// seconds of game time, with a tap on the field and a press of fight. A valid scene must never
// crash the game or stall it. Slower per input than scene_file_fuzz, and it reaches the game's
// code, whose faults are not the loader's.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/assembly/game_session.hpp"
#include "app/scene_file/scene_file.hpp"
#include "app/scene_file/scene_schema.hpp"
#include "tests/fuzz/default_document.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> errors;
    std::optional<app::Json> overrides = app::ParseSceneJson(text, "fuzz.json", errors);
    if (!overrides) return 0;
    app::SceneIssues issues;
    app::SceneData scene =
        app::ReadSceneData(app::MergeScene(fuzz::DefaultDocument(), *overrides), issues);
    if (!issues.Empty()) return 0;
    app::GameSession session(std::move(scene), 1, 0.05f);
    session.Start();
    for (int frame = 0; frame < 40; ++frame) {
        std::optional<glm::vec2> at;
        if (frame == 10 && session.Layout().HasFieldPoint()) at = session.Layout().FieldPoint();
        if (frame == 20) at = session.ControlCentre(app::ControlId::Fight);
        session.SetPointer(at.has_value(), at.value_or(glm::vec2(0)));
        session.Frame();
    }
    return 0;
}
