/*
 * Parses address queries into the command line arguments they stand for, and checks both the
 * accepted forms and the messages for refused ones. A parse gives either a result or an error
 * text, and the script's text travels apart from the arguments, which then only say to read
 * standard input.
 */
#include "app/run/query_args.hpp"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(QueryArgs, KeysBecomeFlagsAndTheScriptIsStandardInput) {
    struct Case {
        const char* query;
        std::vector<std::string> args;
        std::optional<std::string> script;
    };
    // A key without "=" becomes a bare flag, while "seed=" still passes an empty value on. Empty
    // parts, as between "&&", are skipped; "+" turns into a space, and escapes are read in either
    // letter case.
    const Case cases[] = {
        {"", {}, std::nullopt},
        {"?", {}, std::nullopt},
        {"?seed=7", {"--seed", "7"}, std::nullopt},
        {"seed=7&dt=0.05", {"--seed", "7", "--dt", "0.05"}, std::nullopt},
        {"?bench-warriors=500&&unpaced", {"--bench-warriors", "500", "--unpaced"}, std::nullopt},
        {"?seed=", {"--seed", ""}, std::nullopt},
        {"?script=wait%203%0Apress+fight%0A", {"--script", "-"}, "wait 3\npress fight\n"},
        {"?script=wait%091%0d%0adump%0a", {"--script", "-"}, "wait\t1\r\ndump\n"},
        {"?seed=%37%2e%2E", {"--seed", "7.."}, std::nullopt},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::optional<QueryArgs> q = ParseQueryArgs(c.query, error);
        // ASSERT, since the lines below read through the optional.
        ASSERT_TRUE(q) << c.query << ": " << error;
        EXPECT_EQ(q->args, c.args) << c.query;
        EXPECT_EQ(q->script, c.script) << c.query;
    }
}

TEST(QueryArgs, FaultsAreNamed) {
    struct Case {
        const char* query;
        const char* words;
    };
    // The dashes are added by the parser, so a key that brings its own is refused, as is one in
    // capitals. Control bytes are refused in names and values, though a script may hold tabs and
    // line ends, as the test above shows. The messages show such bytes in escaped form.
    const Case cases[] = {
        {"?seed=%zz", "broken %-escape"},
        {"?seed=7%", "broken %-escape"},
        {"?Seed=7", "\"Seed\" in the address is not a setting's name"},
        {"?--seed=7", "not a setting's name"},
        {"?=7", "not a setting's name"},
        {"?seed=1&seed=2", "\"seed\" is given twice"},
        {"?script", "needs the script's text"},
        // The page passes values on as C strings: a NUL would cut them short unseen.
        {"?seed=7%00xyz", "\"seed\" in the address holds the control byte %00 in its value"},
        {"?dt=0.01%1b", "\"dt\" in the address holds the control byte %1B in its value"},
        {"?script=dump%00", "\"script\" in the address holds the control byte %00"},
        {"?se%00ed=7", "name in the address holds the control byte %00: \"se\\x00ed\""},
        {"?%1b%5d0;x=1", "control byte %1B: \"\\x1B]0;x\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseQueryArgs(c.query, error)) << c.query;
        // Only a fragment of the message is looked for, so the words around it may change freely.
        EXPECT_NE(error.find(c.words), std::string::npos) << c.query << ": " << error;
    }
}

}  // namespace
}  // namespace app
