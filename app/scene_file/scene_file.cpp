#include "app/scene_file/scene_file.hpp"

#include <algorithm>

#include "app/scene_file/echo_text.hpp"
#include "app/scene_file/fault_list.hpp"
#include "app/scene_file/input_file.hpp"
#include "app/scene_file/json_shape_check.hpp"
#include "app/scene_file/scene_schema.hpp"

namespace app {
namespace {

// The reason part of the library's message, without its own prefix and position. The token it
// quotes at the end comes from the file: it is escaped and cut like any echoed value.
std::string ParseReason(const std::string& what) {
    std::string reason = what;
    const size_t column = reason.find("column ");
    const size_t colon = column == std::string::npos ? column : reason.find(": ", column);
    if (colon != std::string::npos) {
        reason = reason.substr(colon + 2);
    } else if (const size_t bracket = reason.find("] "); bracket != std::string::npos) {
        reason = reason.substr(bracket + 2);
    }
    for (const char* marker : {"; last read: '", "parsing '"}) {
        const size_t at = reason.find(marker);
        if (at == std::string::npos || reason.back() != '\'') continue;
        const size_t from = at + std::string_view(marker).size();
        if (from >= reason.size()) continue;
        return reason.substr(0, from) +
               EchoText(std::string_view(reason).substr(from, reason.size() - 1 - from)) + "'";
    }
    return reason;
}

// "line L, column C" of the byte at `at` (counted from 0).
std::string LineAndColumn(std::string_view text, size_t at) {
    at = std::min(at, text.size());
    const std::string_view before = text.substr(0, at);
    const size_t line = 1 + static_cast<size_t>(std::count(before.begin(), before.end(), '\n'));
    const size_t lineStart = before.rfind('\n');
    const size_t column = lineStart == std::string_view::npos ? at + 1 : at - lineStart;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

SceneLoad Finish(Json document) {
    SceneLoad load;
    SceneIssues issues;
    SceneData data = ReadSceneData(document, issues);
    load.document = std::move(document);
    load.errors = std::move(issues).Lines();
    if (load.errors.empty()) load.data = std::move(data);
    return load;
}

}  // namespace

std::optional<Json> ParseSceneJson(std::string_view text, std::string_view source,
                                   std::vector<std::string>& errors) {
    // The shape is read first, by the library's event interface: the document is built only
    // from text that is well formed and within the limits, and no callback runs while it is
    // (the library's parse callback rescans the parent at every value, quadratic in a long
    // array).
    JsonShapeCheck shape(kMaxSceneDepth, kMaxObjectKeys);
    if (!shape.Run(text)) {
        if (const auto& fault = shape.ShapeFault()) {
            errors.push_back(std::string(source) + ": " +
                             (fault->path.empty() ? "the top level" : fault->path) + ": " +
                             fault->text);
        } else if (const auto& syntax = shape.SyntaxFault()) {
            // A syntax error is placed at the last byte read; a number too large for a double
            // at the start of its token.
            const size_t read = syntax->position;
            const size_t at = syntax->isSyntax               ? (read > 0 ? read - 1 : 0)
                              : read >= syntax->token.size() ? read - syntax->token.size()
                                                             : 0;
            errors.push_back(std::string(source) + ": " + LineAndColumn(text, at) +
                             ": malformed JSON: " + ParseReason(syntax->what));
        }
        return std::nullopt;
    }
    if (!shape.Repeated().Empty()) {
        for (const std::string& r : std::move(shape.Repeated()).Lines())
            errors.push_back(std::string(source) + ": " + r);
        return std::nullopt;
    }
    Json document = Json::parse(text.begin(), text.end(), nullptr, true, false);
    if (!document.is_object()) {
        errors.push_back(std::string(source) + ": the scene must be a JSON object, got " +
                         DescribeJson(document));
        return std::nullopt;
    }
    return document;
}

Json MergeScene(const Json& base, const Json& overrides) {
    if (!base.is_object() || !overrides.is_object()) return overrides;
    Json merged = base;
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        auto existing = merged.find(it.key());
        if (existing != merged.end()) {
            *existing = MergeScene(*existing, it.value());
        } else {
            merged[it.key()] = it.value();
        }
    }
    return merged;
}

SceneLoad LoadDefaultScene() {
    SceneLoad load;
    std::optional<Json> base = ParseSceneJson(DefaultSceneText(), "default scene", load.errors);
    if (!base) return load;
    return Finish(std::move(*base));
}

SceneLoad LoadSceneText(std::string_view text, std::string_view source) {
    SceneLoad load;
    std::optional<Json> base = ParseSceneJson(DefaultSceneText(), "default scene", load.errors);
    std::optional<Json> overrides = ParseSceneJson(text, source, load.errors);
    if (!base || !overrides) return load;
    return Finish(MergeScene(*base, *overrides));
}

SceneLoad LoadSceneFile(const std::string& path) {
    std::string fault;
    std::optional<std::string> text = ReadInputFile(path, fault);
    if (!text) {
        SceneLoad load;
        load.errors.push_back(path + ": cannot read the scene file: " + fault);
        return load;
    }
    return LoadSceneText(*text, path);
}

}  // namespace app
