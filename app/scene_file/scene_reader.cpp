/*
 * Turns JSON values into typed C++ values and turns each wrong one into a message with its key
 * path. A SceneReader wraps one object: its reads go through Find, which notes the key as known,
 * and then check type, size and rules before they assign anything. Finish compares the object's
 * keys with the noted ones, so it has to run after the last read; the destructor runs it for
 * readers that were not finished by hand. Nested readers extend the path and write to the same
 * issue list. A reader keeps pointers to the JSON value and to that list, so both must outlive it.
 */
#include "app/scene_file/scene_reader.hpp"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "app/scene_file/echo_text.hpp"

namespace app {
namespace {

// Case-insensitive edit distance, for "did you mean".
size_t Distance(std::string_view a, std::string_view b) {
    // Only one row of the edit table is kept, so memory grows with `b` alone, while time grows
    // with the product of both lengths. After pass i, row[j] is the distance between the first i
    // characters of `a` and the first j of `b`. A swapped pair of letters costs 2: "Cots" is 2
    // away from "Cost".
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        // Holds the previous row's value at j - 1, which row[j - 1] has lost by then because this
        // pass has already overwritten it.
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            // The casts matter for UTF-8 keys: a plain char may be negative there, and
            // std::tolower is undefined for negative values other than EOF.
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            // The three candidates are dropping a character of `a`, inserting one of `b`, and
            // replacing one by the other, which is free when they match.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// The most edits a typo of `known` may hold and still be suggested.
size_t SuggestionReach(const std::string& known) {
    // The floor of 2 lets a swapped pair through in short keys. "Cost" has 4 letters, so 4 / 3 = 1
    // is raised to 2; "bucksAnimTime" has 13, which gives 4.
    return std::max<size_t>(2, known.size() / 3);
}

// Adds the quotes but escapes nothing, so text taken from the file goes through EchoText first, as
// in DescribeJson.
std::string Quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

}  // namespace

void SceneIssues::Add(std::string_view path, std::string_view text) {
    FaultList::Add(std::string(path) + ": " + std::string(text));
}

std::string DescribeNumber(double value) {
    // Whole numbers are printed in full, since "%.9g" would turn 1234567890 into 1.23456789e+09.
    // From 1e15 on, and for infinity or NaN, the exponent form below takes over, which also keeps
    // the text well inside the buffer.
    if (value == std::floor(value) && std::fabs(value) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", value);
        return buf;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", value);
    return buf;
}

std::string DescribeFloat(float value) {
    const double d = value;
    // Whole values read the same as in DescribeNumber. The others get seven digits, because
    // widening shows the float's rounding: 0.8f becomes 0.80000001192..., which nine digits would
    // print as 0.800000012.
    if (d == std::floor(d) && std::fabs(d) < 1e15) return DescribeNumber(d);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", d);
    return buf;
}

std::string DescribeJson(const Json& value) {
    switch (value.type()) {
        case Json::value_t::object:
            return value.empty() ? "an empty object" : "an object";
        case Json::value_t::array:
            return value.empty() ? "an empty array" : "an array of " + std::to_string(value.size());
        case Json::value_t::null:
            return "null";
        case Json::value_t::string:
            return Quoted(EchoText(value.get_ref<const std::string&>()));
        default:
            // Numbers and booleans arrive here and are written as JSON text. Containers are
            // handled above by kind and size, so a large one does not flood the message.
            return value.dump();
    }
}

NumberRule AtLeast(double min) {
    // The bound is rounded the same way as the value it will be compared with, so a file value
    // equal to the bound still passes after both have become floats.
    const float storedMin = static_cast<float>(min);
    return {[min](double v) { return v >= min; }, "at least " + DescribeNumber(min),
            [storedMin](float v) { return v >= storedMin; }};
}

NumberRule GreaterThan(double min) {
    // Strict in both checks, so a number just above the bound can still fail. With min 0.5, the
    // value 0.50000001 passes as a double but rounds to the float 0.5, which is not greater than
    // 0.5.
    const float storedMin = static_cast<float>(min);
    return {[min](double v) { return v > min; }, "greater than " + DescribeNumber(min),
            [storedMin](float v) { return v > storedMin; }};
}

NumberRule AtMost(double max) {
    // Rounding can also raise a value: 0.1 is held as about 0.1000000015, which is above the
    // double 0.1 but equal to the rounded bound.
    const float storedMax = static_cast<float>(max);
    return {[max](double v) { return v <= max; }, "at most " + DescribeNumber(max),
            [storedMax](float v) { return v <= storedMax; }};
}

NumberRule Between(double min, double max) {
    // With min 0.01, the file's 0.01 is held as about 0.0099999998. Compared with the double it
    // would fail; compared with storedMin it is equal and passes.
    const float storedMin = static_cast<float>(min);
    const float storedMax = static_cast<float>(max);
    return {[min, max](double v) { return v >= min && v <= max; },
            "from " + DescribeNumber(min) + " to " + DescribeNumber(max),
            [storedMin, storedMax](float v) { return v >= storedMin && v <= storedMax; }};
}

namespace {

// "must be greater than 0 and at most 60"
std::string RuleText(const std::vector<NumberRule>& rules) {
    // Rules are joined in list order, so the lower bound reads best when it is listed first. The
    // text is built only after some rule has failed, so the list is not empty here.
    std::string text = "must be ";
    for (size_t i = 0; i < rules.size(); ++i) text += (i ? " and " : "") + rules[i].text;
    return text;
}

// The message for a value that breaks one of `rules`, or nothing when it keeps them all.
std::optional<std::string> RuleFault(const std::vector<NumberRule>& rules, double value) {
    // An empty list passes, since all_of is true when there is nothing to test.
    const bool ok = std::all_of(rules.begin(), rules.end(),
                                [value](const NumberRule& rule) { return rule.ok(value); });
    if (ok) return std::nullopt;
    return RuleText(rules) + ", got " + DescribeNumber(value);
}

bool KeptAsFloat(const NumberRule& rule, float stored) {
    // A rule written in place without okStored is tested again with its double check on the
    // widened float. That suits bounds that a float holds exactly.
    return rule.okStored ? rule.okStored(stored) : rule.ok(stored);
}

}  // namespace

// The body uses `path_` because `path` has been moved from by then. When the value is not an
// object, object_ stays null, so later reads and Finish add nothing and the one message stands
// alone.
SceneReader::SceneReader(const Json& value, std::string path, SceneIssues& issues)
    : path_(std::move(path)), issues_(&issues) {
    if (value.is_object()) {
        object_ = &value;
    } else {
        issues.Add(path_, "must be an object, got " + DescribeJson(value));
    }
}

SceneReader::~SceneReader() {
    // A reader made inside an array callback relies on this to report its unknown keys when the
    // callback ends. The issue list must therefore still be alive here.
    Finish();
}

std::string SceneReader::PathOf(std::string_view key) const {
    // Only the new key is escaped. path_ came from an earlier PathOf or was built the same way,
    // and escaping it again would garble it. The root has an empty path, so its keys carry no
    // leading dot.
    return path_.empty() ? EchoText(key) : path_ + "." + EchoText(key);
}

bool SceneReader::Has(std::string_view key) const {
    // Asking does not make the key known: one that is tested here but not read is still reported
    // by Finish.
    return object_ && object_->contains(key);
}

const Json* SceneReader::Find(std::string_view key, bool required) {
    // Noted before the lookup, so a key that is absent counts too. That is what lets Finish
    // suggest it when the file holds a misspelt form. A key asked for twice is listed twice, which
    // does no harm.
    known_.emplace_back(key);
    if (!object_) return nullptr;
    auto it = object_->find(key);
    if (it == object_->end()) {
        if (required) issues_->Add(PathOf(key), "is required but missing");
        return nullptr;
    }
    // Points into the document itself, so it is valid only while the document is unchanged.
    return &*it;
}

void SceneReader::Finish() {
    // Without the flag the destructor would repeat each unknown key after an explicit call.
    if (finished_ || !object_) return;
    finished_ = true;
    for (auto it = object_->begin(); it != object_->end(); ++it) {
        const std::string& key = it.key();
        // The comparison is exact, while Distance ignores case. So "cost" is unknown where "Cost"
        // is expected, but at distance 0 it gets "Cost" as the suggestion.
        if (std::find(known_.begin(), known_.end(), key) != known_.end()) continue;
        std::string text = "unknown key";
        const std::string* best = nullptr;
        size_t bestDistance = 0;
        for (const std::string& k : known_) {
            // The distance is at least the difference in length: a key too long or too short
            // to be suggested is not measured (a key of megabytes would take seconds).
            const size_t gap =
                key.size() > k.size() ? key.size() - k.size() : k.size() - key.size();
            if (gap > SuggestionReach(k)) continue;
            const size_t d = Distance(key, k);
            // The strict comparison gives a tie to the key that was asked for first.
            if (!best || d < bestDistance) {
                best = &k;
                bestDistance = d;
            }
        }
        // The length test above does not make a key close: two unrelated keys of equal length have
        // gap 0. The distance itself is therefore tested here before anything is suggested.
        if (best && bestDistance <= SuggestionReach(*best))
            text += " (did you mean " + Quoted(*best) + "?)";
        issues_->Add(PathOf(key), text);
    }
}

bool SceneReader::CheckSize(std::string_view key, size_t count, const ListSize& size) {
    // Both ends are allowed.
    if (count >= size.min && count <= size.max) return true;
    std::string text = "must hold ";
    // With a minimum of 0 only the maximum can be broken, so the text names that alone. With {1,
    // 200, "steps"} and an empty list it reads "must hold from 1 to 200 steps, got 0".
    if (size.min == 0) {
        text += "at most " + std::to_string(size.max);
    } else {
        text += "from " + std::to_string(size.min) + " to " + std::to_string(size.max);
    }
    text += " " + size.noun;
    if (!size.why.empty()) text += " (" + size.why + ")";
    issues_->Add(PathOf(key), text + ", got " + std::to_string(count));
    return false;
}

std::optional<float> ReadFloatValue(const Json& v, const std::string& path, SceneIssues& issues,
                                    const std::vector<NumberRule>& rules) {
    // The checks run from coarse to fine, and the first one that fails gives the only message for
    // this value.
    if (!v.is_number()) {
        issues.Add(path, "must be a number, got " + DescribeJson(v));
        return std::nullopt;
    }
    const double d = v.get<double>();
    // This has to come before the cast below: 1e39 is a finite double but beyond FLT_MAX, about
    // 3.4e38, and converting such a value to float is undefined.
    if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) {
        issues.Add(path, "must be a finite number in the float range, got " + DescribeJson(v));
        return std::nullopt;
    }
    if (std::optional<std::string> fault = RuleFault(rules, d)) {
        issues.Add(path, *fault);
        return std::nullopt;
    }
    const float stored = static_cast<float>(d);
    const bool kept = std::all_of(rules.begin(), rules.end(), [stored](const NumberRule& rule) {
        return KeptAsFloat(rule, stored);
    });
    if (!kept) {
        // Shows both forms of the number, because the one in the file keeps the rules and would
        // look right by itself.
        issues.Add(path, RuleText(rules) + ", got " + DescribeJson(v) +
                             ", which a float holds as " + DescribeFloat(stored));
        return std::nullopt;
    }
    return stored;
}

namespace {

std::optional<int> IntValue(const Json& v, const std::string& path, SceneIssues& issues,
                            const std::vector<NumberRule>& rules) {
    if (!v.is_number()) {
        issues.Add(path, "must be a whole number, got " + DescribeJson(v));
        return std::nullopt;
    }
    const double d = v.get<double>();
    // A number written as 3.0 counts as whole and 3.5 does not. Values stored as integers need no
    // such test.
    if (v.is_number_float() && (!std::isfinite(d) || d != std::floor(d))) {
        issues.Add(path, "must be a whole number, got " + DescribeJson(v));
        return std::nullopt;
    }
    // Unsigned values are compared as 64-bit integers. The rest go through double, which holds
    // each 32-bit integer exactly, so -3000000000 is seen to be below the range. INT32_MIN and
    // INT32_MAX themselves pass.
    const bool fits = v.is_number_unsigned() ? v.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX)
                                             : d >= static_cast<double>(INT32_MIN) &&
                                                   d <= static_cast<double>(INT32_MAX);
    if (!fits) {
        issues.Add(path, "must fit a 32-bit integer, got " + DescribeJson(v));
        return std::nullopt;
    }
    // One pass over the rules is enough here: the double equals the int that will be stored, so
    // there is no second rounding to check.
    if (std::optional<std::string> fault = RuleFault(rules, d)) {
        issues.Add(path, *fault);
        return std::nullopt;
    }
    // The range test above makes both conversions well defined.
    return v.is_number_float() ? static_cast<int>(d) : v.get<int>();
}

}  // namespace

bool SceneReader::Read(std::string_view key, float& out, const std::vector<NumberRule>& rules,
                       bool required) {
    const Json* v = Find(key, required);
    if (!v) return false;
    // The result is held apart from `out`, so a faulty value leaves the caller's default in place.
    std::optional<float> f = ReadFloatValue(*v, PathOf(key), *issues_, rules);
    if (f) out = *f;
    return f.has_value();
}

bool SceneReader::Read(std::string_view key, int& out, const std::vector<NumberRule>& rules,
                       bool required) {
    const Json* v = Find(key, required);
    if (!v) return false;
    std::optional<int> i = IntValue(*v, PathOf(key), *issues_, rules);
    if (i) out = *i;
    return i.has_value();
}

bool SceneReader::Read(std::string_view key, bool& out, bool required) {
    const Json* v = Find(key, required);
    if (!v) return false;
    // Nothing is converted: 0, 1 and "true" are faults.
    if (!v->is_boolean()) {
        issues_->Add(PathOf(key), "must be true or false, got " + DescribeJson(*v));
        return false;
    }
    out = v->get<bool>();
    return true;
}

bool SceneReader::Read(std::string_view key, std::string& out, bool required) {
    const Json* v = Find(key, required);
    if (!v) return false;
    if (!v->is_string()) {
        issues_->Add(PathOf(key), "must be a string, got " + DescribeJson(*v));
        return false;
    }
    out = v->get<std::string>();
    return true;
}

// Shared by the vec2 and vec3 reads. `out` must point to N floats in a row, which the callers get
// from the address of the vector's first component.
template <int N>
bool SceneReader::ReadVector(std::string_view key, float* out,
                             const std::vector<NumberRule>& rules) {
    const Json* v = Find(key, false);
    if (!v) return false;
    if (!v->is_array() || v->size() != N) {
        issues_->Add(PathOf(key), "must be an array of " + std::to_string(N) + " numbers, got " +
                                      DescribeJson(*v));
        return false;
    }
    // Elements are gathered here so that each bad one gets its own message while `out` is written
    // all at once or not at all. Slots of failed elements stay unset, and the copy runs only when
    // there are none.
    float values[N];
    bool ok = true;
    for (int i = 0; i < N; ++i) {
        std::optional<float> f =
            ReadFloatValue((*v)[static_cast<size_t>(i)],
                           PathOf(key) + "[" + std::to_string(i) + "]", *issues_, rules);
        if (f) {
            values[i] = *f;
        } else {
            ok = false;
        }
    }
    if (ok) std::copy(values, values + N, out);
    return ok;
}

bool SceneReader::Read(std::string_view key, glm::vec2& out, const std::vector<NumberRule>& rules) {
    // glm stores the components next to each other, so &out.x serves as the start of a float
    // array.
    return ReadVector<2>(key, &out.x, rules);
}

bool SceneReader::Read(std::string_view key, glm::vec3& out, const std::vector<NumberRule>& rules) {
    return ReadVector<3>(key, &out.x, rules);
}

std::optional<glm::vec4> ReadColorValue(const Json& v, const std::string& path,
                                        SceneIssues& issues) {
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) {
        issues.Add(path,
                   "must be a colour: an array of 3 or 4 numbers (r, g, b, a) "
                   "from 0 to 1, got " +
                       DescribeJson(v));
        return std::nullopt;
    }
    // Starts as opaque black, so three numbers leave the alpha alone: [1, 0.5, 0] becomes (1, 0.5,
    // 0, 1).
    glm::vec4 c{0, 0, 0, 1};
    bool ok = true;
    for (size_t i = 0; i < v.size(); ++i) {
        std::optional<float> f =
            ReadFloatValue(v[i], path + "[" + std::to_string(i) + "]", issues, {Between(0, 1)});
        if (f) {
            c[static_cast<int>(i)] = *f;
        } else {
            ok = false;
        }
    }
    // Gives nothing if one component failed, though the others have been checked and reported by
    // then.
    return ok ? std::optional<glm::vec4>(c) : std::nullopt;
}

bool SceneReader::ReadColor(std::string_view key, glm::vec4& out) {
    const Json* v = Find(key, false);
    if (!v) return false;
    const std::optional<glm::vec4> c = ReadColorValue(*v, PathOf(key), *issues_);
    if (c) out = *c;
    return c.has_value();
}

bool SceneReader::Read(std::string_view key, std::vector<int>& out,
                       const std::vector<NumberRule>& rules, const ListSize& size, bool required) {
    const Json* v = Find(key, required);
    if (!v) return false;
    if (!v->is_array()) {
        issues_->Add(PathOf(key), "must be an array of whole numbers, got " + DescribeJson(*v));
        return false;
    }
    // Comes before the loop, so a list of the wrong length is one fault whatever its elements
    // hold. Unlike Array, this also skips the elements of a list that is too short.
    if (!CheckSize(key, v->size(), size)) return false;
    std::vector<int> values;
    bool ok = true;
    for (size_t i = 0; i < v->size(); ++i) {
        std::optional<int> n =
            IntValue((*v)[i], PathOf(key) + "[" + std::to_string(i) + "]", *issues_, rules);
        if (n) {
            values.push_back(*n);
        } else {
            ok = false;
        }
    }
    // Replaces the old contents rather than adding to them. An empty list that `size` allows
    // therefore empties `out`.
    if (ok) out = std::move(values);
    return ok;
}

bool SceneReader::Read(std::string_view key, std::vector<std::string>& out, const ListSize& size,
                       bool required) {
    const Json* v = Find(key, required);
    if (!v) return false;
    if (!v->is_array()) {
        issues_->Add(PathOf(key), "must be an array of strings, got " + DescribeJson(*v));
        return false;
    }
    if (!CheckSize(key, v->size(), size)) return false;
    std::vector<std::string> values;
    bool ok = true;
    for (size_t i = 0; i < v->size(); ++i) {
        // The index goes into the path, so two bad strings in one list can be told apart.
        const Json& e = (*v)[i];
        if (e.is_string()) {
            values.push_back(e.get<std::string>());
        } else {
            issues_->Add(PathOf(key) + "[" + std::to_string(i) + "]",
                         "must be a string, got " + DescribeJson(e));
            ok = false;
        }
    }
    if (ok) out = std::move(values);
    return ok;
}

std::optional<size_t> SceneReader::ReadName(std::string_view key,
                                            const std::vector<std::string_view>& names,
                                            bool required) {
    const Json* v = Find(key, required);
    if (!v) return std::nullopt;
    // A value that is not a string and a string that matches no name both fall through to the same
    // message. The match is exact, including case.
    if (v->is_string()) {
        const std::string s = v->get<std::string>();
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == s) return i;
    }
    std::string list;
    for (size_t i = 0; i < names.size(); ++i) {
        // The last name is joined with "or", giving "left", "center" or "right" for three names.
        if (i) list += i + 1 == names.size() ? " or " : ", ";
        list += Quoted(names[i]);
    }
    issues_->Add(PathOf(key), "must be " + list + ", got " + DescribeJson(*v));
    return std::nullopt;
}

bool SceneReader::Object(std::string_view key, const std::function<void(SceneReader&)>& read,
                         bool required) {
    const Json* v = Find(key, required);
    if (!v) return false;
    SceneReader nested(*v, PathOf(key), *issues_);
    // The constructor has already reported the wrong type.
    if (!nested.IsObject()) return false;
    read(nested);
    nested.Finish();
    // True means that the object was there, not that its fields were right. A caller that needs
    // that compares the issue count before and after.
    return true;
}

bool SceneReader::Array(std::string_view key,
                        const std::function<void(const Json&, const std::string&)>& read,
                        const ListSize& size, bool required) {
    const Json* v = Find(key, required);
    if (!v) return false;
    if (!v->is_array()) {
        issues_->Add(PathOf(key), "must be an array, got " + DescribeJson(*v));
        return false;
    }
    // A list past the maximum is rejected before an element is read; CheckSize writes the message
    // and returns false. Faults inside the elements do not change the result of this method, which
    // judges the length only.
    if (v->size() > size.max) return CheckSize(key, v->size(), size);
    for (size_t i = 0; i < v->size(); ++i)
        read((*v)[i], PathOf(key) + "[" + std::to_string(i) + "]");
    // A short list's elements are read first: their faults are worth fixing too.
    return CheckSize(key, v->size(), size);
}

bool SceneReader::Entries(
    std::string_view key,
    const std::function<void(const std::string&, const Json&, const std::string&)>& read,
    bool required) {
    const Json* v = Find(key, required);
    if (!v) return false;
    if (!v->is_object()) {
        issues_->Add(PathOf(key), "must be an object, got " + DescribeJson(*v));
        return false;
    }
    // The keys are free names here, so none is checked as known. `read` gets the raw key as the
    // name, while the path carries the escaped one.
    for (auto it = v->begin(); it != v->end(); ++it)
        read(it.key(), it.value(), PathOf(key) + "." + EchoText(it.key()));
    return true;
}

}  // namespace app
