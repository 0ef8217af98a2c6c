#include "ui/composite_format.hpp"

namespace ui {
namespace {

// Parses the placeholder whose '{' is at format[open]. Returns the index just past its '}', or
// npos when it is not a valid reference to one of argCount arguments; its index goes to arg.
std::size_t PlaceholderEnd(std::string_view format, std::size_t open, std::size_t argCount,
                           std::size_t& arg) {
    std::size_t i = open + 1;
    const std::size_t digitsBegin = i;
    arg = 0;
    while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
        arg = arg * 10 + static_cast<std::size_t>(format[i] - '0');
        if (arg >= argCount) return std::string_view::npos;
        ++i;
    }
    if (i == digitsBegin || i == format.size()) return std::string_view::npos;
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
    ApplyComposite(format, std::span<const std::string_view>(&argText, 1), out);
}

void ApplyComposite(std::string_view format, std::span<const std::string_view> args,
                    std::string& out) {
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
        std::size_t arg = 0;
        const std::size_t end = PlaceholderEnd(format, i, args.size(), arg);
        if (end == std::string_view::npos) {
            out.assign(format);
            return;
        }
        out.append(args[arg]);
        i = end;
    }
}

std::string ApplyComposite(std::string_view format, std::string_view argText) {
    std::string out;
    ApplyComposite(format, argText, out);
    return out;
}

}  // namespace ui
