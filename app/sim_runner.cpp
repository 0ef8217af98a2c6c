#include "app/sim_runner.hpp"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <exception>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "app/game_session.hpp"
#include "app/scene_file.hpp"
#include "app/script.hpp"
#include "app/script_player.hpp"
#include "app/snapshot.hpp"
#include "platform/random.hpp"

namespace app {
namespace {

constexpr const char* kName = "crowdforge-sim";
constexpr int kBadInput = 2;

struct Flags {
    std::string scene;
    std::string seed;
    std::string dt;
    std::string script;
    bool printScene = false;
};

std::optional<uint64_t> ParseSeed(const std::string& text) {
    uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::optional<double> ParseStep(const std::string& text) {
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

bool ReadText(const std::string& path, std::istream& in, std::string& text, std::ostream& err) {
    if (path == "-") {
        std::ostringstream s;
        s << in.rdbuf();
        text = s.str();
        return true;
    }
    std::ifstream file(path, std::ios::binary);
    std::ostringstream s;
    if (file) s << file.rdbuf();
    if (!file || file.bad()) {
        err << kName << ": cannot read the script " << path << '\n';
        return false;
    }
    text = s.str();
    return true;
}

int Run(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err) {
    CLI::App cli{"Crowdforge without a window: runs a script and prints JSON snapshots.", kName};
    Flags flags;
    cli.add_option("--scene", flags.scene, "Scene file that overrides the default key by key")
        ->type_name("FILE");
    cli.add_option("--seed", flags.seed, "Seed of the random sources (default: from the clock)")
        ->type_name("N");
    cli.add_option("--dt", flags.dt, "Frame step in seconds, > 0 and <= 0.1 (default 1/60)")
        ->type_name("SECONDS");
    cli.add_option("--script", flags.script, "Script to run; - reads standard input")
        ->type_name("FILE");
    cli.add_flag("--print-scene", flags.printScene, "Print the embedded default scene and exit");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << cli.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        err << kName << ": " << e.what() << "\n"
            << "Run " << kName << " --help for the flags.\n";
        return kBadInput;
    }

    if (flags.printScene) {
        out << DefaultSceneText();
        return 0;
    }

    uint64_t seed = engine::Random::ClockSeed();
    if (!flags.seed.empty() || cli.count("--seed")) {
        std::optional<uint64_t> s = ParseSeed(flags.seed);
        if (!s) {
            err << kName << ": --seed must be a whole number from 0 to 18446744073709551615, got \""
                << flags.seed << "\"\n";
            return kBadInput;
        }
        seed = *s;
    }
    double dt = 1.0 / 60.0;
    if (cli.count("--dt")) {
        std::optional<double> step = ParseStep(flags.dt);
        if (!step || !std::isfinite(*step) || *step <= 0 || *step > 0.1) {
            err << kName
                << ": --dt must be a number of seconds greater than 0 and at most 0.1, got \""
                << flags.dt << "\"\n";
            return kBadInput;
        }
        dt = *step;
    }

    SceneLoad load = flags.scene.empty() ? LoadDefaultScene() : LoadSceneFile(flags.scene);
    if (!load.Ok()) {
        err << kName << ": the scene "
            << (flags.scene.empty() ? std::string("(default)") : flags.scene) << " is not valid:\n";
        for (const std::string& e : load.errors) err << "  " << e << '\n';
        return kBadInput;
    }

    Script script;
    if (!flags.script.empty()) {
        std::string text;
        if (!ReadText(flags.script, in, text, err)) return kBadInput;
        script = ParseScript(text);
        if (!script.Ok()) {
            const std::string name = flags.script == "-" ? "(standard input)" : flags.script;
            err << kName << ": the script " << name << " has faults:\n";
            for (const std::string& e : script.errors) err << "  " << e << '\n';
            return kBadInput;
        }
    } else {
        ScriptCommand dump;
        dump.kind = CommandKind::Dump;
        script.commands.push_back(dump);
    }

    GameSession session(std::move(*load.data), seed, static_cast<float>(dt));
    session.Start();
    std::ostringstream faults;
    const int status = PlayScript(script, session, out, faults);
    if (status != 0) {
        err << kName << ": the script " << (flags.script == "-" ? "(standard input)" : flags.script)
            << " stopped at " << faults.str();
    } else {
        err << faults.str();
    }
    return status;
}

}  // namespace

int RunSim(int argc, const char* const* argv, std::istream& in, std::ostream& out,
           std::ostream& err) {
    try {
        return Run(argc, argv, in, out, err);
    } catch (const std::exception& e) {
        err << kName << ": internal failure: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace app
