#include "app/run/script_player.hpp"

#include "app/run/snapshot.hpp"
#include "app/scene_file/echo_text.hpp"
#include "economic/economic_manager.hpp"
#include "game/flow/game_manager.hpp"
#include "ui/game_ui.hpp"

namespace app {
namespace {

// One frame through the hook when there is one; false when the run must end.
bool Step(GameSession& session, const ScriptHooks& hooks) {
    if (!hooks.frame) {
        session.Frame();
        return true;
    }
    return hooks.frame();
}

bool Tap(GameSession& session, const ScriptHooks& hooks, glm::vec2 point) {
    session.SetPointer(true, point);
    if (!Step(session, hooks)) return false;
    session.SetPointer(false, point);
    return Step(session, hooks);
}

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
    Tap(session, {}, point);
}

int PlayScript(const Script& script, GameSession& session, std::ostream& out, std::ostream& err,
               const ScriptHooks& hooks) {
    engine::Time& time = session.GetScene().GetTime();
    for (const ScriptCommand& cmd : script.commands) {
        const std::string where = "line " + std::to_string(cmd.line) + ": ";
        switch (cmd.kind) {
            case CommandKind::Wait: {
                const double target = time.Now() + cmd.seconds - kWaitTolerance;
                while (time.Now() < target) {
                    if (time.TimeScale() <= 0) {
                        err << where << "wait: game time is frozen (time scale 0)\n";
                        return 2;
                    }
                    if (!Step(session, hooks)) return 0;
                }
                break;
            }
            case CommandKind::Frames:
                for (long long i = 0; i < cmd.frames; ++i)
                    if (!Step(session, hooks)) return 0;
                break;
            case CommandKind::Tap:
                if (!Tap(session, hooks, cmd.point)) return 0;
                break;
            case CommandKind::TapField:
                if (!session.Layout().HasFieldPoint()) {
                    err << where << "tap-field: interface elements cover the whole main screen\n";
                    return 2;
                }
                if (!Tap(session, hooks, session.Layout().FieldPoint())) return 0;
                break;
            case CommandKind::Press: {
                std::optional<glm::vec2> centre = session.ControlCentre(cmd.control);
                if (!centre) {
                    err << where << "press: the control " << ControlScriptName(cmd.control)
                        << " is not shown\n";
                    return 2;
                }
                if (!Tap(session, hooks, *centre)) return 0;
                break;
            }
            case CommandKind::Dump:
                out << WriteSnapshotLine(TakeSnapshot(session)) << '\n';
                break;
            case CommandKind::Cash:
                if (!ChangeCash(session, cmd.amount)) {
                    err << where << "cash: the ledger holds no balance for the game manager yet\n";
                    return 2;
                }
                break;
            case CommandKind::Screenshot:
                if (!hooks.screenshot) {
                    err << where << "screenshot " << EchoText(cmd.file, kEchoNameLength)
                        << " skipped: a headless run draws no picture\n";
                    break;
                }
                if (std::optional<std::string> fault = hooks.screenshot(cmd.file)) {
                    err << where << "screenshot: " << EchoText(*fault, kEchoMessageLength) << '\n';
                    return 2;
                }
                break;
        }
    }
    out.flush();
    return 0;
}

}  // namespace app
