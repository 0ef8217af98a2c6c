#include "ui/composite_format.hpp"

namespace ui {
namespace {

// Parses the placeholder whose '{' is at format[open]. Returns the index just past its '}', or
// npos when it is not a valid reference to argument 0.
std::size_t PlaceholderEnd(std::string_view format, std::size_t open) {
    std::size_t i = open + 1;
    const std::size_t digitsBegin = i;
    bool nonZeroDigit = false;
    while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
        nonZeroDigit = nonZeroDigit || format[i] != '0';
        ++i;
    }
    if (i == digitsBegin || nonZeroDigit || i == format.size()) return std::string_view::npos;
    if (format[i] == ':') {
        for (++i; i < format.size() && format[i] != '}'; ++i) {
            if (format[i] == '{') return std::string_view::npos;
        }
        if (i == format.size()) return std::string_view::npos;
    }
    if (format[i] != '}') return std::string_view::npos;
    return i + 1;
}

}  // namespace

void ApplyComposite(std::string_view format, std::string_view argText, std::string& out) {
    out.clear();
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c != '{' && c != '}') {
            // Copy the run of plain text up to the next brace in one go.
            const std::size_t next = format.find_first_of("{}", i);
            const std::size_t end = next == std::string_view::npos ? format.size() : next;
            out.append(format.substr(i, end - i));
            i = end;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == c) {
            out.push_back(c);
            i += 2;
            continue;
        }
        if (c == '}') {
            out.assign(format);
            return;
        }
        const std::size_t end = PlaceholderEnd(format, i);
        if (end == std::string_view::npos) {
            out.assign(format);
            return;
        }
        out.append(argText);
        i = end;
    }
}

std::string ApplyComposite(std::string_view format, std::string_view argText) {
    std::string out;
    ApplyComposite(format, argText, out);
    return out;
}

}  // namespace ui
