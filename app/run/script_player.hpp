#pragma once
// Runs a parsed script on a game session.
//
// A tap takes two frames: the pointer is down in the first and up in the second. A command
// that cannot run in the state the game is in (pressing a control that is not shown, `cash`
// before the ledger exists) stops the run with its line number.

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "app/assembly/game_session.hpp"
#include "app/run/script.hpp"

namespace app {

struct ScriptHooks {
    // Writes the current frame to a file; absent in headless runs, where `screenshot` only
    // notes that it was skipped. Returns the fault, if any.
    std::function<std::optional<std::string>(const std::string& file)> screenshot;
    // Runs one frame in place of GameSession::Frame (the window also draws it). False ends the
    // run at once with status 0: the player closed the window.
    std::function<bool()> frame;
};

// One tap as the script's `tap` makes it: the pointer down at `point` for one frame, up the
// next. The autoplay bot taps through it too.
void PlayTap(GameSession& session, glm::vec2 point);

// Snapshots go to `out`, notes and faults to `err`. Returns 0, or 2 when a command could not
// run (its fault is written as "line N: ...").
int PlayScript(const Script& script, GameSession& session, std::ostream& out, std::ostream& err,
               const ScriptHooks& hooks = {});

}  // namespace app
