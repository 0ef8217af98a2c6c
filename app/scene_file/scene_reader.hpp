#pragma once
// Strict reading of one JSON object of the scene file, with the key path of every fault.
//
// Each fault becomes one message "path: what is wrong, got VALUE" in the shared list, and
// reading goes on, so one load reports every fault of a file. A key is known once some Read
// has asked for it; Finish() reports every key that nobody asked for (a typo must not pass
// silently), suggesting the closest known key.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "app/scene_file/fault_list.hpp"

namespace app {

using Json = nlohmann::ordered_json;

// The faults of one load, each "path: what is wrong"; past kMaxListedFaults only counted.
struct SceneIssues : FaultList {
    using FaultList::Add;
    void Add(std::string_view path, std::string_view text);
};

// A short description of a JSON value for messages: numbers as written, strings quoted and
// escaped (EchoText), containers by kind ("an object", "an array of 3").
std::string DescribeJson(const Json& value);
std::string DescribeNumber(double value);
// A float field's value, with the digits a float holds (0.8f reads 0.8).
std::string DescribeFloat(float value);

// Range rules for numbers. A value that breaks any rule of a key gets one message stating all
// of them, so it names the whole allowed range ("must be greater than 0 and at most 60").
//
// A float field's rules hold twice: for the number the file gives, and for the float the game
// keeps (1e-50 is greater than 0, but a float holds it as 0). The second check compares with
// the bounds rounded to floats as well, so a bound that a float cannot hold exactly (0.01) still
// admits the number written as that bound.
struct NumberRule {
    std::function<bool(double)> ok;
    std::string text;  // what the rule asks for, after "must be": "greater than 0"
    // The rule on the float kept; empty: `ok` on that float.
    std::function<bool(float)> okStored = {};
};
NumberRule AtLeast(double min);
NumberRule GreaterThan(double min);
NumberRule AtMost(double max);
NumberRule Between(double min, double max);  // both ends included

// How many elements a list may hold. A list past `max` is one fault and its elements are not
// read (a huge list of bad elements must not give a message each).
struct ListSize {
    ListSize(size_t min, size_t max, std::string noun, std::string why = {})
        : min(min), max(max), noun(std::move(noun)), why(std::move(why)) {}
    size_t min;
    size_t max;
    std::string noun;  // plural, for messages: "must hold at most 4 effects"
    std::string why;   // optional reason, shown in brackets
};

class SceneReader {
public:
    // Reports "must be an object" when `value` is not one; every Read then does nothing.
    SceneReader(const Json& value, std::string path, SceneIssues& issues);
    SceneReader(const SceneReader&) = delete;
    SceneReader& operator=(const SceneReader&) = delete;

    bool IsObject() const { return object_ != nullptr; }
    const std::string& Path() const { return path_; }
    std::string PathOf(std::string_view key) const;
    SceneIssues& Issues() const { return *issues_; }
    bool Has(std::string_view key) const;

    // Each Read leaves `out` unchanged when the key is missing or its value is wrong, and
    // returns true only when the key was present and valid. `required` reports a missing key.
    bool Read(std::string_view key, float& out, const std::vector<NumberRule>& rules = {},
              bool required = false);
    bool Read(std::string_view key, int& out, const std::vector<NumberRule>& rules = {},
              bool required = false);
    bool Read(std::string_view key, bool& out, bool required = false);
    bool Read(std::string_view key, std::string& out, bool required = false);
    bool Read(std::string_view key, glm::vec2& out, const std::vector<NumberRule>& rules = {});
    bool Read(std::string_view key, glm::vec3& out, const std::vector<NumberRule>& rules = {});
    bool ReadColor(std::string_view key, glm::vec4& out);
    bool Read(std::string_view key, std::vector<int>& out, const std::vector<NumberRule>& rules,
              const ListSize& size, bool required = false);
    bool Read(std::string_view key, std::vector<std::string>& out, const ListSize& size,
              bool required = false);

    // One of a fixed set of names; `out` becomes the matching value.
    template <class E>
    bool ReadEnum(std::string_view key, E& out,
                  const std::vector<std::pair<std::string_view, E>>& names, bool required = false) {
        std::vector<std::string_view> list;
        for (const auto& [name, value] : names) list.push_back(name);
        std::optional<size_t> index = ReadName(key, list, required);
        if (index) out = names[*index].second;
        return index.has_value();
    }

    // A nested object, read by `read` with its own reader; finished (unknown keys reported)
    // after `read` returns.
    bool Object(std::string_view key, const std::function<void(SceneReader&)>& read,
                bool required = false);
    // An array whose elements `read` takes one by one with their paths ("key[3]"). True when
    // the array is present and its length within `size`.
    bool Array(std::string_view key,
               const std::function<void(const Json& element, const std::string& path)>& read,
               const ListSize& size, bool required = false);
    // Every key of a nested object, in file order, each read by `read` with its own path.
    bool Entries(std::string_view key,
                 const std::function<void(const std::string& name, const Json& value,
                                          const std::string& path)>& read,
                 bool required = false);

    // Reports every key that no Read asked for. Called once; the destructor calls it too.
    void Finish();
    ~SceneReader();

private:
    const Json* Find(std::string_view key, bool required);
    std::optional<size_t> ReadName(std::string_view key, const std::vector<std::string_view>& names,
                                   bool required);
    // Reports a list of `count` elements outside `size`; false then.
    bool CheckSize(std::string_view key, size_t count, const ListSize& size);
    template <int N>
    bool ReadVector(std::string_view key, float* out, const std::vector<NumberRule>& rules);

    const Json* object_ = nullptr;
    std::string path_;
    SceneIssues* issues_;
    std::vector<std::string> known_;
    bool finished_ = false;
};

// Reads a standalone element value (an array element) as a number, with the rules.
std::optional<float> ReadFloatValue(const Json& v, const std::string& path, SceneIssues& issues,
                                    const std::vector<NumberRule>& rules = {});
// The same for a colour: 3 or 4 numbers from 0 to 1 (alpha 1 when left out).
std::optional<glm::vec4> ReadColorValue(const Json& v, const std::string& path,
                                        SceneIssues& issues);

}  // namespace app
