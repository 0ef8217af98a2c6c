/*
 * Plays a parsed script on a game session, in pieces if the caller wishes. Play alternates between
 * Begin, which starts the next command, and StepPending, which advances the one under way by at
 * most one frame; `pending_` says which of the two is due. Dumps, cash changes and screenshots
 * finish within Begin, while waits, frame counts and taps leave a pending state behind. Fail and a
 * refusing frame hook both end the run by setting `over_`, which the loop tests before each turn.
 */
#include "app/run/script_player.hpp"

#include <utility>

#include "app/run/snapshot.hpp"
#include "app/scene_file/echo_text.hpp"
#include "economic/economic_manager.hpp"
#include "game/flow/game_manager.hpp"
#include "ui/game_ui.hpp"

namespace app {
namespace {

// False when there is no game manager or the ledger gives no new balance for it; Begin turns that
// into a script fault.
bool ChangeCash(GameSession& session, double amount) {
    game::GameManager* gm = session.Objects().gameManager.Get();
    if (!gm) return false;
    std::optional<double> balance =
        economic::EconomicManager::Instance().ChangeCashValue(*gm, amount);
    if (!balance) return false;
    // The game repaints the cash counter only where it changes the balance itself.
    if (ui::GameUI* hub = ui::GameUI::Instance())
        hub->RepaintCounter(ui::CounterType::Money, static_cast<float>(*balance));
    return true;
}

}  // namespace

void PlayTap(GameSession& session, glm::vec2 point) {
    session.SetPointer(true, point);
    session.Frame();
    session.SetPointer(false, point);
    session.Frame();
}

ScriptRun::ScriptRun(const Script& script, GameSession& session, std::ostream& out,
                     std::ostream& err, ScriptHooks hooks)
    : script_(script), session_(session), out_(out), err_(err), hooks_(std::move(hooks)) {}

bool ScriptRun::Play(const std::function<bool()>& goOn) {
    while (!over_) {
        // The end is tested before `goOn` is asked, so a script whose last command is done is over
        // even when the caller's share is used up.
        if (pending_ == Pending::None && next_ == script_.commands.size()) {
            over_ = true;
            out_.flush();
            break;
        }
        if (!goOn()) break;
        if (pending_ == Pending::None) {
            Begin(script_.commands[next_++]);
        } else {
            StepPending();
        }
    }
    return over_;
}

void ScriptRun::Begin(const ScriptCommand& cmd) {
    current_ = &cmd;
    switch (cmd.kind) {
        case CommandKind::Wait:
            // The target is fixed once, from the clock at the start: a wait of 1 begun at time 5
            // ends after the first frame that reaches 5.999999.
            waitUntil_ = session_.GetScene().GetTime().Now() + cmd.seconds - kWaitTolerance;
            pending_ = Pending::Wait;
            break;
        case CommandKind::Frames:
            framesLeft_ = cmd.frames;
            pending_ = Pending::Frames;
            break;
        case CommandKind::Tap:
            Tap(cmd.point);
            break;
        case CommandKind::TapField:
            if (!session_.Layout().HasFieldPoint()) {
                Fail(cmd, "tap-field: interface elements cover the whole main screen");
                break;
            }
            Tap(session_.Layout().FieldPoint());
            break;
        case CommandKind::Press: {
            std::optional<glm::vec2> centre = session_.ControlCentre(cmd.control);
            if (!centre) {
                Fail(cmd, std::string("press: the control ") + ControlScriptName(cmd.control) +
                              " is not shown");
                break;
            }
            Tap(*centre);
            break;
        }
        case CommandKind::Dump:
            out_ << WriteSnapshotLine(TakeSnapshot(session_)) << '\n';
            break;
        case CommandKind::Cash:
            if (!ChangeCash(session_, cmd.amount))
                Fail(cmd, "cash: the ledger holds no balance for the game manager yet");
            break;
        case CommandKind::Screenshot:
            if (!hooks_.screenshot) {
                err_ << "line " << cmd.line << ": screenshot "
                     << EchoText(cmd.file, kEchoNameLength)
                     << " skipped: a headless run draws no picture\n";
                break;
            }
            if (std::optional<std::string> fault = hooks_.screenshot(cmd.file))
                Fail(cmd, "screenshot: " + EchoText(*fault, kEchoMessageLength));
            break;
    }
}

// One frame of the pending command.
void ScriptRun::StepPending() {
    switch (pending_) {
        case Pending::Wait: {
            const engine::Time& time = session_.GetScene().GetTime();
            // The clock is read before stepping, so a target already reached costs no frame.
            if (time.Now() >= waitUntil_) {
                pending_ = Pending::None;
            } else if (time.TimeScale() <= 0) {
                // With the clock frozen, stepping on might never reach the target, so the wait
                // ends as a fault.
                Fail(*current_, "wait: game time is frozen (time scale 0)");
            } else {
                Step();
            }
            break;
        }
        case Pending::Frames:
            // A count of 2 takes three turns: two that run a frame and a last one that only clears
            // the state.
            if (framesLeft_ == 0) {
                pending_ = Pending::None;
            } else {
                --framesLeft_;
                Step();
            }
            break;
        case Pending::TapDown:
            // The next state is set before the frame runs, because Step may end the run and clear
            // `pending_`; setting it afterwards would undo that.
            pending_ = Pending::TapUp;
            session_.SetPointer(true, tapAt_);
            Step();
            break;
        case Pending::TapUp:
            pending_ = Pending::None;
            session_.SetPointer(false, tapAt_);
            Step();
            break;
        case Pending::None:
            break;
    }
}

// Only records the tap; both of its frames are run later by StepPending, with `goOn` asked before
// each.
void ScriptRun::Tap(glm::vec2 point) {
    tapAt_ = point;
    pending_ = Pending::TapDown;
}

void ScriptRun::Fail(const ScriptCommand& cmd, const std::string& fault) {
    err_ << "line " << cmd.line << ": " << fault << '\n';
    status_ = 2;
    over_ = true;
    pending_ = Pending::None;
}

// One frame through the hook when there is one; a hook's false ends the run with status 0.
void ScriptRun::Step() {
    if (!hooks_.frame) {
        session_.Frame();
    } else if (!hooks_.frame()) {
        over_ = true;
        pending_ = Pending::None;
    }
}

int PlayScript(const Script& script, GameSession& session, std::ostream& out, std::ostream& err,
               const ScriptHooks& hooks) {
    // The condition passed to Play never says stop, so Play returns only once the run is over and
    // the status is final.
    ScriptRun run(script, session, out, err, hooks);
    run.Play([] { return true; });
    return run.Status();
}

}  // namespace app
