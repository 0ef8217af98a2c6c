#pragma once
// The default scene as a parsed document, for the fuzz targets that lay an input over it. It is
// parsed once: it is the same for every input, and parsing it each time would halve the inputs
// tried per second.
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/scene_file/scene_file.hpp"
#include "app/scene_file/scene_schema.hpp"

namespace fuzz {

inline const app::Json& DefaultDocument() {
    static const app::Json document = [] {
        std::vector<std::string> errors;
        std::optional<app::Json> parsed =
            app::ParseSceneJson(app::DefaultSceneText(), "default scene", errors);
        if (!parsed) std::abort();
        return *parsed;
    }();
    return document;
}

}  // namespace fuzz
