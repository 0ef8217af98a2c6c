/*
 * Checks a JSON text's shape while the library parses it, keeping a stack with one frame per open
 * object or array. A handler that returns false ends the parse. Frames and findings are not
 * cleared between runs, so an instance serves one text.
 */
#include "app/scene_file/json_shape_check.hpp"

#include <algorithm>

#include "app/scene_file/echo_text.hpp"

namespace app {

bool JsonShapeCheck::Run(std::string_view text) {
    // Strict: text after the top-level value is an error, and so are comments.
    return Json::sax_parse(text.begin(), text.end(), this, nlohmann::detail::input_format_t::json,
                           true, false);
}

std::string JsonShapeCheck::Path(size_t upTo) const {
    std::string path;
    for (size_t i = 0; i < upTo; ++i) {
        const Frame& f = frames_[i];
        if (f.isObject) {
            path += (path.empty() ? "" : ".") + EchoText(f.key);
        } else {
            path += "[" + std::to_string(f.index) + "]";
        }
    }
    return path;
}

bool JsonShapeCheck::Value() {
    if (!frames_.empty() && !frames_.back().isObject) ++frames_.back().index;
    return true;
}

bool JsonShapeCheck::Open(bool isObject) {
    frames_.push_back({isObject, {}, 0, {}});
    if (frames_.size() <= maxDepth_) return true;
    fault_ = Fault{Path(frames_.size() - 1),
                   "nests deeper than " + std::to_string(maxDepth_) + " objects and arrays"};
    return false;
}

bool JsonShapeCheck::Close() {
    // Popped first, so that the closed container counts as one element of its parent array.
    frames_.pop_back();
    return Value();
}

bool JsonShapeCheck::key(std::string& key) {
    Frame& f = frames_.back();
    f.key = key;
    // Counts distinct keys: with a limit of 2, a third key is refused even if it repeats one.
    if (f.keys.size() >= maxKeys_) {
        fault_ = Fault{Path(frames_.size() - 1),
                       "holds more than " + std::to_string(maxKeys_) + " keys in one object"};
        return false;
    }
    // At most maxKeys_ keys to compare: an object's check is bounded whatever the file.
    if (std::find(f.keys.begin(), f.keys.end(), key) != f.keys.end()) {
        // Reading goes on after a repeat, so Run can return true with repeats recorded.
        repeated_.Add(Path(frames_.size()) +
                      ": key repeated in one object (the later value would silently win)");
    } else {
        f.keys.push_back(key);
    }
    return true;
}

bool JsonShapeCheck::parse_error(size_t position, const std::string& lastToken,
                                 const Json::exception& e) {
    syntax_ = Syntax{position, lastToken, e.what(),
                     dynamic_cast<const Json::parse_error*>(&e) != nullptr};
    return false;
}

}  // namespace app
