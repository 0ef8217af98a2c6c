#include "app/run/script_player.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/scene_file/scene_file.hpp"

namespace app {
namespace {

struct Played {
    int status = -1;
    std::string out, err;
    int pieces = 0;  // calls of Play that stopped short
};

// Plays `text` on a fresh game, `stepsAPiece` commands and frames at a time (0: in one go).
Played Play(const std::string& text, int stepsAPiece) {
    const Script script = ParseScript(text);
    EXPECT_TRUE(script.Ok()) << script.errors.front();
    GameSession session(std::move(*LoadDefaultScene().data), 7, 1.0f / 60);
    session.Start();
    std::ostringstream out, err;
    Played played;
    if (stepsAPiece == 0) {
        played.status = PlayScript(script, session, out, err);
    } else {
        ScriptRun run(script, session, out, err);
        for (int left = stepsAPiece; !run.Play([&left] { return left-- > 0; });) {
            left = stepsAPiece;
            ++played.pieces;
        }
        played.status = run.Status();
    }
    played.out = out.str();
    played.err = err.str();
    return played;
}

// A script cut into pieces (as the page plays it, some each browser frame) plays the frames of
// one played in one go: the same snapshots, byte for byte, and the same fault at the same line.
TEST(ScriptRun, PlayedInPiecesGivesTheSnapshotsOfOneGo) {
    const char* scripts[] = {
        "dump\nwait 1\ntap-field\ntap-field\nframes 3\ndump\npress fight\nwait 2.5\ndump\n"
        "cash 5\ntap 540 960\ndump\n",
        "wait 0.5\ndump\npress continue\ndump\n",  // stops: continue is not shown
    };
    for (const char* text : scripts) {
        const Played whole = Play(text, 0);
        for (int steps : {1, 2, 7}) {
            const Played cut = Play(text, steps);
            EXPECT_GT(cut.pieces, 0) << steps;
            EXPECT_EQ(cut.status, whole.status) << steps;
            EXPECT_EQ(cut.out, whole.out) << steps;
            EXPECT_EQ(cut.err, whole.err) << steps;
        }
    }
    EXPECT_EQ(Play(scripts[0], 0).status, 0);
    const Played stopped = Play(scripts[1], 0);
    EXPECT_EQ(stopped.status, 2);
    EXPECT_NE(stopped.err.find("line 3: press: the control continue is not shown"),
              std::string::npos)
        << stopped.err;
}

}  // namespace
}  // namespace app
