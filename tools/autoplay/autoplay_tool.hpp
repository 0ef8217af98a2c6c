#pragma once
// The autoplay as a tool of crowdforge-sim: its flags on the run's command line, and the bot's
// run in place of a script (tools/autoplay/autoplay_command.hpp).

#include <optional>
#include <string>

#include "app/run/sim_runner.hpp"
#include "tools/autoplay/autoplay_command.hpp"

namespace app {

class AutoplayTool final : public SimTool {
public:
    void AddFlags(CLI::App& cli) override;
    bool Wanted(bool scriptGiven, std::string& fault) override;
    int Run(RunSetup& setup, const std::string& sceneName, std::ostream& out, std::ostream& err,
            bool errIsTerminal) override;

private:
    AutoplayFlags flags_;
    std::optional<AutoplayCommand> command_;
};

}  // namespace app
