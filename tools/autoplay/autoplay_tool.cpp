/*
 * Fits the autoplay command to the SimTool interface, keeping the flags and the parsed command
 * between calls: AddFlags, then Wanted, then Run.
 */
#include "tools/autoplay/autoplay_tool.hpp"

#include <utility>

#include "app/run/run_setup.hpp"

namespace app {

void AutoplayTool::AddFlags(CLI::App& cli) {
    AddAutoplayOptions(cli, flags_);
}

bool AutoplayTool::Wanted(bool scriptGiven, std::string& fault) {
    command_ = ParseAutoplayFlags(flags_, scriptGiven, fault);
    return command_.has_value();
}

int AutoplayTool::Run(RunSetup& setup, const std::string& sceneName, std::ostream& out,
                      std::ostream& err, bool errIsTerminal) {
    // Needs a Wanted call that returned true, which fills `command_`; `setup.data` is given away
    // here.
    return RunAutoplayCommand(*command_, std::move(setup.data), setup.seed, setup.dt, sceneName,
                              out, err, errIsTerminal);
}

}  // namespace app
