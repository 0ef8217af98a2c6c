#pragma once
// Runs a parsed script on a game session.
//
// A tap takes two frames: the pointer is down in the first and up in the second. A command
// that cannot run in the state the game is in (pressing a control that is not shown, `cash`
// before the ledger exists) stops the run with its line number.

#include <cstddef>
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

// A script played in pieces: the page plays a bounded share of it each browser frame, so that
// it keeps answering while a long script plays. The frames and their order are those of a run
// in one go, however it is cut. Snapshots go to `out`, notes and faults to `err`.
class ScriptRun {
public:
    // `script` and `session` outlive the run.
    ScriptRun(const Script& script, GameSession& session, std::ostream& out, std::ostream& err,
              ScriptHooks hooks = {});

    // Plays on until the script ends, or until `goOn` (asked before each command and each frame)
    // says to stop for now. Gives true once the run is over.
    bool Play(const std::function<bool()>& goOn);
    bool Over() const { return over_; }
    // 0, or 2 when a command could not run (its fault written as "line N: ..."); final once Over.
    int Status() const { return status_; }

private:
    // What a command still has to play, frame by frame.
    enum class Pending { None, Wait, Frames, TapDown, TapUp };

    void Begin(const ScriptCommand& cmd);
    void StepPending();
    void Tap(glm::vec2 point);
    void Fail(const ScriptCommand& cmd, const std::string& fault);
    void Step();

    const Script& script_;
    GameSession& session_;
    std::ostream& out_;
    std::ostream& err_;
    ScriptHooks hooks_;
    std::size_t next_ = 0;  // the command to begin after the pending one
    const ScriptCommand* current_ = nullptr;
    Pending pending_ = Pending::None;
    double waitUntil_ = 0;  // game time a wait runs to
    long long framesLeft_ = 0;
    glm::vec2 tapAt_{0, 0};
    bool over_ = false;
    int status_ = 0;
};

// The whole script in one go: ScriptRun's status.
int PlayScript(const Script& script, GameSession& session, std::ostream& out, std::ostream& err,
               const ScriptHooks& hooks = {});

}  // namespace app
