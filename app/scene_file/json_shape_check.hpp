#pragma once
// A reading of a JSON text's shape alone, ahead of building the document: how deep it nests, how
// many keys an object holds, which keys repeat. It is the library's event interface (SAX), so
// it keeps nothing of the values and runs in time linear in the text; the document is built
// only once the text has passed it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/scene_file/fault_list.hpp"
#include "app/scene_file/scene_reader.hpp"

namespace app {

class JsonShapeCheck {
public:
    JsonShapeCheck(size_t maxDepth, size_t maxKeys) : maxDepth_(maxDepth), maxKeys_(maxKeys) {}

    // A shape past the limits; reading stops at the first.
    struct Fault {
        std::string path;  // empty: the top level
        std::string text;
    };
    // Malformed text; reading stops there.
    struct Syntax {
        size_t position;    // bytes read when the library gave up
        std::string token;  // the token it was reading, as the library shows it
        std::string what;   // the library's message
        bool isSyntax;      // a syntax error (else a number too large for a double)
    };

    // Runs the check over `text`; true when the text is well formed and within the limits.
    bool Run(std::string_view text);

    const std::optional<Fault>& ShapeFault() const { return fault_; }
    const std::optional<Syntax>& SyntaxFault() const { return syntax_; }
    // "path: key repeated in one object ..." for each repeated key, in file order.
    FaultList& Repeated() { return repeated_; }

    // The library's event interface.
    bool null() { return Value(); }
    bool boolean(bool) { return Value(); }
    bool number_integer(int64_t) { return Value(); }
    bool number_unsigned(uint64_t) { return Value(); }
    bool number_float(double, const std::string&) { return Value(); }
    bool string(std::string&) { return Value(); }
    bool binary(Json::binary_t&) { return Value(); }
    bool start_object(size_t) { return Open(true); }
    bool key(std::string& key);
    bool end_object() { return Close(); }
    bool start_array(size_t) { return Open(false); }
    bool end_array() { return Close(); }
    bool parse_error(size_t position, const std::string& lastToken, const Json::exception& e);

private:
    struct Frame {
        bool isObject = false;
        std::string key;   // objects: the latest key
        size_t index = 0;  // arrays: the element being read
        std::vector<std::string> keys;
    };

    bool Value();
    bool Open(bool isObject);
    bool Close();
    std::string Path(size_t upTo) const;

    size_t maxDepth_;
    size_t maxKeys_;
    std::vector<Frame> frames_;
    std::optional<Fault> fault_;
    std::optional<Syntax> syntax_;
    FaultList repeated_;
};

}  // namespace app
