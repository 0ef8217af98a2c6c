/*
 * Turns the query part of a page address into command-line style arguments, with a script's text
 * carried separately. ParseQueryArgs cuts the query into pairs, decodes name and value, then
 * checks each pair before adding it to the result. The first bad pair ends the parse with a
 * message in error and no result, so a caller never gets half the settings.
 */
#include "app/run/query_args.hpp"

#include <algorithm>
#include <cstdio>

#include "app/scene_file/echo_text.hpp"

namespace app {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Form encoding: '+' is a space, %XX a byte.
std::optional<std::string> Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] != '%') {
            out += text[i];
        } else {
            // An escape cut off by the end of the text reads as -1 and fails like a bad digit. %2B
            // gives 2 * 16 + 11 = 43, a literal plus.
            const int high = i + 1 < text.size() ? HexDigit(text[i + 1]) : -1;
            const int low = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
            if (high < 0 || low < 0) return std::nullopt;
            out += static_cast<char>(high * 16 + low);
            i += 2;
        }
    }
    return out;
}

// The first control byte of `text` as "%XX", or empty. The page hands every value on as a C
// string, so a NUL would cut it short unseen; a script keeps its line breaks and tabs.
std::string ControlByte(std::string_view text, bool multiline) {
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and would pass for control bytes;
        // unsigned, UTF-8 text gets through.
        const auto byte = static_cast<unsigned char>(c);
        if (multiline && (c == '\n' || c == '\r' || c == '\t')) continue;
        if (byte < 0x20 || byte == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned>(byte));
            return buf;
        }
    }
    return {};
}

bool IsFlagName(std::string_view key) {
    if (key.empty() || key.front() == '-' || key.back() == '-') return false;
    return std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    });
}

}  // namespace

std::optional<QueryArgs> ParseQueryArgs(std::string_view query, std::string& error) {
    if (!query.empty() && query.front() == '?') query.remove_prefix(1);
    QueryArgs result;
    std::vector<std::string> seen;
    while (!query.empty()) {
        const size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
        if (pair.empty()) continue;
        // Splitting comes before decoding, so %26 and %3D stay data. Only the first equals sign
        // splits: a=b=c has the value b=c.
        const size_t eq = pair.find('=');
        const std::optional<std::string> key = Decode(pair.substr(0, eq));
        // A name without an equals sign has no value, while one ending in it has an empty value;
        // the two give different arguments below.
        const std::optional<std::string> value = eq == std::string_view::npos
                                                     ? std::optional<std::string>{}
                                                     : Decode(pair.substr(eq + 1));
        if (!key || (eq != std::string_view::npos && !value)) {
            error = "the address holds a broken %-escape in \"" + EchoText(pair) + "\"";
            return std::nullopt;
        }
        // IsFlagName would refuse these bytes too; checking first lets the message name the byte.
        if (const std::string control = ControlByte(*key, false); !control.empty()) {
            error = "a setting's name in the address holds the control byte " + control + ": \"" +
                    EchoText(*key) + "\"";
            return std::nullopt;
        }
        if (!IsFlagName(*key)) {
            error = "\"" + EchoText(*key) + "\" in the address is not a setting's name";
            return std::nullopt;
        }
        if (value) {
            if (const std::string control = ControlByte(*value, *key == "script");
                !control.empty()) {
                error = "\"" + *key + "\" in the address holds the control byte " + control +
                        " in its value";
                return std::nullopt;
            }
        }
        // Names are compared decoded, so %61 and a count as the same setting.
        if (std::find(seen.begin(), seen.end(), *key) != seen.end()) {
            error = "\"" + *key + "\" is given twice in the address";
            return std::nullopt;
        }
        seen.push_back(*key);
        if (*key == "script") {
            if (!value) {
                error = "\"script\" in the address needs the script's text: script=TEXT";
                return std::nullopt;
            }
            result.script = *value;
            // The argument list gets only a dash in place of the text, which travels in
            // result.script.
            result.args.push_back("--script");
            result.args.push_back("-");
            continue;
        }
        // level=3 becomes --level and 3, level= becomes --level and an empty argument, and level
        // alone becomes just --level.
        result.args.push_back("--" + *key);
        if (value) result.args.push_back(*value);
    }
    return result;
}

}  // namespace app
