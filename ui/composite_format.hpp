#pragma once

#include <span>
#include <string>
#include <string_view>

namespace ui {

// Fills a designer's label format with one argument that is already text (usually the output
// of FormatValue), e.g. "{0:#}$" + "20" -> "20$".
//
//   {0} and {0:format}  replaced by argText; the format specifier is ignored, the text is already formatted.
//   {{ and }}         a literal brace.
//   anything else in braces (another index, an unclosed '{', a lone '}', a '{' inside a specifier)
//   makes the format malformed: out receives the format text unchanged, so a bad label shows
//   as written instead of crashing or dropping text.
//
// out is overwritten; it does not allocate when its capacity suffices. format and argText must
// not view out's own characters.
void ApplyComposite(std::string_view format, std::string_view argText, std::string& out);

std::string ApplyComposite(std::string_view format, std::string_view argText);

// The same with several arguments, {0}, {1}, ...: an index without an argument is malformed.
void ApplyComposite(std::string_view format, std::span<const std::string_view> args,
                    std::string& out);

}  // namespace ui
