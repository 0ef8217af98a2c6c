#pragma once
// Input echoed in a message: a key, a value or a script word as the file holds it, made safe to
// print and cut short. A message goes to a terminal, so a byte of the input must never act on
// it (an escape sequence, a carriage return) nor hide what follows (a NUL, a direction mark).

#include <cstddef>
#include <string>
#include <string_view>

namespace app {

// The most characters of an input value a message shows; longer values end in "...".
inline constexpr size_t kEchoLength = 60;
// A file name is shown longer, since paths run long; a message of a library, which quotes the
// input it refused, longer still.
inline constexpr size_t kEchoNameLength = 200;
inline constexpr size_t kEchoMessageLength = 300;

// `raw` with a backslash and a double quote escaped (\\ and \"), tab, newline and carriage return
// as \t \n \r, other control bytes and bytes that are not UTF-8 as \xNN, and C1 controls, line
// and paragraph separators and direction marks as \uNNNN. Printable text, UTF-8 included, is
// kept. Past `length` characters the rest becomes "...".
std::string EchoText(std::string_view raw, size_t length = kEchoLength);

}  // namespace app
