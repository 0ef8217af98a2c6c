#pragma once
// The page's address query as the game's command line, so the browser takes the same flags with
// the same checks and messages: "?seed=7&dt=0.02" gives "--seed 7 --dt 0.02". A key without a
// value ("?print-scene") is a flag alone. "script=TEXT" carries a whole script (lines separated by
// encoded newlines) and gives "--script -", the text to be read as standard input.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct QueryArgs {
    std::vector<std::string> args;  // without the program name
    std::optional<std::string> script;
};

// `query` is the address's search part, with or without its leading '?'. A fault (a key that is
// not a flag's name, broken percent-encoding, a key given twice) is written to `error`.
std::optional<QueryArgs> ParseQueryArgs(std::string_view query, std::string& error);

}  // namespace app
