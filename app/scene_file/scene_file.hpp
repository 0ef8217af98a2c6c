#pragma once
// Loading the scene file: the embedded default scene, overridden key by key by an optional file.
//
// Overriding: objects merge recursively, key by key; arrays, scalars and a change of type
// replace the default's value whole. The merged document is then read strictly (scene_schema):
// unknown keys, wrong types and broken invariants are faults. A faulty load gives one message
// per fault and no data; it never throws.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/scene_file/scene_data.hpp"
#include "app/scene_file/scene_reader.hpp"

namespace app {

// The default scene as it is embedded in the binaries (app/scene_file/default_scene.json).
std::string_view DefaultSceneText();

struct SceneLoad {
    std::optional<SceneData> data;    // present exactly when errors is empty
    Json document;                    // the merged document (empty when parsing failed)
    std::vector<std::string> errors;  // "where: what is wrong", one per fault

    bool Ok() const { return data.has_value(); }
};

// Limits on the shape of a scene file, far past any real one (the default nests 8 deep and holds
// at most 12 keys in one object). Deeper nesting would overflow the stack when the document is
// copied; the library's ordered objects look keys up one by one, so a huge object would load in
// quadratic time.
inline constexpr size_t kMaxSceneDepth = 32;
inline constexpr size_t kMaxObjectKeys = 256;

// Parses JSON text. A syntax error gives "SOURCE:LINE:COLUMN: ..."; a key repeated within one
// object is a fault too (the later value would silently win), and so is a file past the limits
// above. nullopt on any fault.
std::optional<Json> ParseSceneJson(std::string_view text, std::string_view source,
                                   std::vector<std::string>& errors);

// `base` with `overrides` laid over it: objects merge key by key, anything else replaces.
Json MergeScene(const Json& base, const Json& overrides);

// The default scene alone.
SceneLoad LoadDefaultScene();
// The default overridden by a document built in code (the tests' and benchmarks' scenes).
SceneLoad LoadSceneOverrides(const Json& overrides);
// The default overridden by the JSON text of a scene file; `source` names it in messages.
SceneLoad LoadSceneText(std::string_view text, std::string_view source);
// The default overridden by a file; a file that cannot be read is a fault.
SceneLoad LoadSceneFile(const std::string& path);

}  // namespace app
