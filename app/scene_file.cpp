/*
 * Loads a scene as JSON and turns it into SceneData, collecting messages instead of throwing to
 * the caller. A file goes through LoadSceneFile and LoadSceneText; its text is parsed by
 * ParseSceneJson, laid over the embedded default by MergeScene, and read into typed data by
 * Finish. The parser callback keeps a stack of Frames, one for each open object or array, which
 * serves both the limits and the paths in messages.
 */
#include "app/scene_file.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/echo_text.hpp"
#include "app/fault_list.hpp"
#include "app/scene_schema.hpp"

namespace app {
namespace {

// Where the parser is, for naming a repeated key by its path.
struct Frame {
    bool isObject = false;
    std::string key;   // objects: the latest key
    size_t index = 0;  // arrays: the element being read
    // Distinct keys seen so far in this object, searched for repeats.
    std::vector<std::string> keys;
};

// Joins the first `upTo` frames: an object at key units, an array at index 2 and an object at key
// name give units[2].name. Leaving out the last frame names the innermost container itself rather
// than a place inside it.
std::string FramePath(const std::vector<Frame>& frames, size_t upTo) {
    std::string path;
    for (size_t i = 0; i < upTo; ++i) {
        const Frame& f = frames[i];
        if (f.isObject) {
            path += (path.empty() ? "" : ".") + EchoText(f.key);
        } else {
            path += "[" + std::to_string(f.index) + "]";
        }
    }
    return path;
}

// The reason part of the library's message, without its own prefix and position.
std::string ParseReason(const std::string& what) {
    // With a position, the text after the colon that follows "column " is kept. Without one, only
    // the bracketed prefix goes: "[json.exception.out_of_range.406] number overflow parsing
    // '1e999'" becomes "number overflow parsing '1e999'".
    std::string reason = what;
    const size_t column = reason.find("column ");
    if (column != std::string::npos) {
        const size_t colon = reason.find(": ", column);
        if (colon != std::string::npos) return reason.substr(colon + 2);
    }
    const size_t bracket = reason.find("] ");
    if (bracket != std::string::npos) reason = reason.substr(bracket + 2);
    return reason;
}

// Thrown from the parser's callback to stop reading a file past the limits.
struct ShapeFault {
    std::string path;  // empty: the top level
    std::string text;
};

// `data` is set only when reading raised no issue; the document is kept either way. The document
// must be read before it is moved into the result.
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

// Appends to `errors` without clearing it, so one list can gather the faults of several texts.
// Each nullopt comes with at least one message.
std::optional<Json> ParseSceneJson(std::string_view text, std::string_view source,
                                   std::vector<std::string>& errors) {
    std::vector<Frame> frames;
    FaultList repeated;
    // Counts finished elements, so during an element the index is its own, from 0. It does nothing
    // inside an object, where the key marks the place.
    auto elementDone = [&frames]() {
        if (!frames.empty() && !frames.back().isObject) ++frames.back().index;
    };
    auto open = [&frames](bool isObject) {
        frames.push_back({isObject, {}, 0, {}});
        // The frame is pushed before the test, so kMaxSceneDepth levels pass and the next one
        // throws. The path leaves out the new frame and so names the container that went too deep.
        if (frames.size() > kMaxSceneDepth) {
            throw ShapeFault{
                FramePath(frames, frames.size() - 1),
                "nests deeper than " + std::to_string(kMaxSceneDepth) + " objects and arrays"};
        }
    };
    Json::parser_callback_t callback = [&](int /*depth*/, Json::parse_event_t event, Json& parsed) {
        switch (event) {
            case Json::parse_event_t::object_start:
                open(true);
                break;
            case Json::parse_event_t::array_start:
                open(false);
                break;
            case Json::parse_event_t::key: {
                Frame& f = frames.back();
                f.key = parsed.get<std::string>();
                // Repeats are not stored, so the limit counts distinct keys. It also bounds the
                // linear search below, which runs for every key. Once the object is full, any
                // further key throws, even a repeated one.
                if (f.keys.size() >= kMaxObjectKeys) {
                    throw ShapeFault{FramePath(frames, frames.size() - 1),
                                     "holds more than " + std::to_string(kMaxObjectKeys) +
                                         " keys in one object"};
                }
                if (std::find(f.keys.begin(), f.keys.end(), f.key) != f.keys.end()) {
                    repeated.Add(FramePath(frames, frames.size()) +
                                 ": key repeated in one object (the later value would "
                                 "silently win)");
                } else {
                    f.keys.push_back(f.key);
                }
                break;
            }
            case Json::parse_event_t::object_end:
            case Json::parse_event_t::array_end:
                // The pop must come first: the closed container is itself an element of its
                // parent, and it is the parent's index that has to move on.
                if (!frames.empty()) frames.pop_back();
                elementDone();
                break;
            case Json::parse_event_t::value:
                elementDone();
                break;
        }
        return true;
    };
    Json document;
    try {
        // The last two arguments turn exceptions on and keep comments an error. ShapeFault is not
        // one of the library's exceptions and has its own handler.
        document = Json::parse(text.begin(), text.end(), callback, true, false);
    } catch (const ShapeFault& fault) {
        errors.push_back(std::string(source) + ": " +
                         (fault.path.empty() ? "the top level" : fault.path) + ": " + fault.text);
        return std::nullopt;
    } catch (const Json::parse_error& e) {
        // e.byte counts from 1 and points at the last character read.
        const size_t at = std::min<size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
        size_t line = 1;
        size_t lineStart = 0;
        for (size_t i = 0; i < at; ++i) {
            if (text[i] == '\n') {
                ++line;
                lineStart = i + 1;
            }
        }
        errors.push_back(std::string(source) + ": line " + std::to_string(line) + ", column " +
                         std::to_string(at - lineStart + 1) +
                         ": malformed JSON: " + ParseReason(e.what()));
        return std::nullopt;
    } catch (const Json::exception& e) {
        // A number too large for a double: the library names the token but not its place.
        const std::string reason = ParseReason(e.what());
        std::string where;
        // The token is taken from between the quotes of the message and looked up in the text; the
        // first match gives the place. Without quotes or a match, `where` stays empty and the
        // message names no place.
        const size_t quote = reason.find('\'');
        const size_t end = quote == std::string::npos ? quote : reason.find('\'', quote + 1);
        if (end != std::string::npos) {
            const std::string token = reason.substr(quote + 1, end - quote - 1);
            const size_t at = token.empty() ? std::string_view::npos : text.find(token);
            if (at != std::string_view::npos) {
                const std::string_view before = text.substr(0, at);
                const size_t line =
                    1 + static_cast<size_t>(std::count(before.begin(), before.end(), '\n'));
                const size_t lineStart = before.rfind('\n');
                // Here lineStart is the newline itself, not the character after it, so the
                // difference already counts from 1.
                const size_t column = lineStart == std::string_view::npos ? at + 1 : at - lineStart;
                where = ": line " + std::to_string(line) + ", column " + std::to_string(column);
            }
        }
        errors.push_back(std::string(source) + where + ": malformed JSON: " + reason);
        return std::nullopt;
    }
    // The JSON is well formed at this point, but a repeated key still refuses the whole document.
    if (!repeated.Empty()) {
        for (const std::string& r : std::move(repeated).Lines())
            errors.push_back(std::string(source) + ": " + r);
        return std::nullopt;
    }
    if (!document.is_object()) {
        errors.push_back(std::string(source) + ": the scene must be a JSON object, got " +
                         DescribeJson(document));
        return std::nullopt;
    }
    return document;
}

// Merges objects key by key at every depth; anything else, arrays and null included, replaces the
// base value whole. Base {"a":{"x":1,"y":2},"b":[1,2]} with {"a":{"y":5},"b":[7]} gives
// {"a":{"x":1,"y":5},"b":[7]}.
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

// Both texts are parsed before either result is tested, so faults of both are listed together. The
// checks in Finish then see the merged scene, which is why an override may hold just a few keys.
SceneLoad LoadSceneText(std::string_view text, std::string_view source) {
    SceneLoad load;
    std::optional<Json> base = ParseSceneJson(DefaultSceneText(), "default scene", load.errors);
    std::optional<Json> overrides = ParseSceneJson(text, source, load.errors);
    if (!base || !overrides) return load;
    return Finish(MergeScene(*base, *overrides));
}

SceneLoad LoadSceneFile(const std::string& path) {
    std::error_code ec;
    // The error_code overload does not throw; a missing path gives false here and is reported by
    // the failed open below. An empty file gets past both and is refused later as malformed JSON.
    if (std::filesystem::is_directory(path, ec)) {
        SceneLoad load;
        load.errors.push_back(path + ": cannot read the scene file: it is a directory");
        return load;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        SceneLoad load;
        load.errors.push_back(path + ": cannot read the scene file: " + std::strerror(errno));
        return load;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        SceneLoad load;
        load.errors.push_back(path + ": cannot read the scene file");
        return load;
    }
    return LoadSceneText(text.str(), path);
}

}  // namespace app
