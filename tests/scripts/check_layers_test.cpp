// The layer check run over small trees: each case plants one include in a tree that passes.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "common/temp_folder.hpp"

namespace {

// Lowest layer first: a folder may include those named before it, not those after it.
constexpr const char* kLayers =
    "platform/core platform/physics utils economic game ui app/assembly app/run tools web";

// What one run of the check left behind: its exit code, and all it printed to either stream.
struct CheckRun {
    // -1 when the command could not be started or did not exit normally, so it cannot be taken for
    // the 0 or 1 the tests expect.
    int status;
    std::string output;
};

// `files`: path and text.
CheckRun CheckTree(const test::TempFolder& folder,
                   const std::vector<std::pair<std::string, std::string>>& files) {
    const std::filesystem::path root = folder.Path("tree");
    for (const auto& [path, text] : files) {
        // An ofstream creates no folders, so they have to exist first. The stream in the next
        // statement is a temporary that closes at its end, which puts the text on disk before the
        // check starts.
        std::filesystem::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    }
    // The root is quoted in case its path holds spaces; the layer list is left unquoted so that
    // the shell splits it into one argument per folder. Error output is joined to standard output,
    // as popen reads only the latter.
    const std::string command = std::string(CROWDFORGE_LAYER_CHECK) + " --root '" + root.string() +
                                "' " + kLayers + " 2>&1";
    CheckRun run{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    // Comes after the pipe has been read to its end, so the check cannot block on a full pipe
    // while this waits for it.
    const int raw = pclose(pipe);
    // pclose gives a raw wait status, not the exit code, so the code has to be extracted from it.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

std::string Includes(const std::string& path) {
    return "#include \"" + path + "\"\n";
}

// A tree whose includes all run down: a module and its internals, the game over the engine,
// the interface over the game, a main over the runner and a tool.
std::vector<std::pair<std::string, std::string>> SoundTree() {
    // Some includes name files that the tree lacks, such as ui/hub.hpp, so the check has to judge
    // them by path. The main in app/run may include tools although that layer comes later;
    // runner.cpp below may not.
    return {
        {"platform/core/object.hpp", ""},
        {"platform/physics/world.hpp", Includes("platform/core/object.hpp")},
        {"platform/physics/world.cpp",
         Includes("platform/physics/world.hpp") + Includes("platform/physics/detail/pairs.hpp")},
        {"platform/physics/detail/pairs.hpp", Includes("platform/core/object.hpp")},
        {"game/flow/manager.hpp", Includes("platform/physics/world.hpp")},
        {"ui/hub.cpp", Includes("game/flow/manager.hpp")},
        {"app/run/runner.hpp", Includes("ui/hub.hpp")},
        {"tools/bot/bot.hpp", Includes("app/run/runner.hpp")},
        {"app/run/sim_main.cpp", Includes("app/run/runner.hpp") + Includes("tools/bot/bot.hpp")},
        {"tests/game/manager_test.cpp", Includes("common/fixture.hpp") + Includes("ui/hub.hpp")},
    };
}

TEST(LayerCheck, PassesATreeWhoseIncludesRunDown) {
    test::TempFolder folder;
    const CheckRun run = CheckTree(folder, SoundTree());
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST(LayerCheck, FailsEachIncludeThatBreaksTheOrder) {
    struct Case {
        const char* what;
        std::string file, text;
        std::string message;  // what the check says of it
    };
    // In the circle case no single file includes itself in a round. The circle appears once a
    // header and its source count as one: world.cpp includes pairs.hpp, and the planted pairs.cpp
    // includes world.hpp.
    const Case cases[] = {
        {"the game includes the interface", "game/flow/growth.cpp", Includes("ui/hub.hpp"),
         "game/flow/growth.cpp includes ui/hub.hpp: game comes before ui"},
        {"the runner includes a tool", "app/run/window/runner.cpp", Includes("tools/bot/bot.hpp"),
         "app/run/window/runner.cpp includes tools/bot/bot.hpp: app/run comes before tools"},
        {"a module includes one after it", "platform/core/scene.hpp",
         Includes("platform/physics/world.hpp"),
         "platform/core/scene.hpp includes platform/physics/world.hpp: platform/core comes "
         "before platform/physics"},
        {"the engine includes the game", "platform/physics/body.cpp",
         Includes("game/flow/manager.hpp"), "platform/ includes only platform/ and libraries"},
        {"another module's internals", "game/flow/pairs_view.cpp",
         Includes("platform/physics/detail/pairs.hpp"), "the internals of physics are its own"},
        {"internals that include their face back", "platform/physics/detail/pairs.cpp",
         Includes("platform/physics/world.hpp"),
         "circle through a module's detail/ among: platform/physics/detail/pairs "
         "platform/physics/world"},
        {"a folder in no layer", "scratch/note.hpp", "", "scratch/ is in no layer"},
        {"an include no layer holds", "ui/badge.cpp", Includes("widgets/badge.hpp"),
         "ui/badge.cpp includes widgets/badge.hpp: no layer holds it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for every case, or the file planted by the one before would still be there
        // and count as well.
        test::TempFolder folder;
        std::vector<std::pair<std::string, std::string>> files = SoundTree();
        // The planted path must not already be in the tree: files are written in order, so a later
        // entry would overwrite the earlier one.
        files.emplace_back(c.file, c.text);
        const CheckRun run = CheckTree(folder, files);
        // Exactly 1 and not merely nonzero: a shell that cannot find the command returns 127,
        // which must not pass for a finding.
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        // The file in scratch/ is counted in this total too, although it includes nothing.
        EXPECT_NE(run.output.find("1 include(s) break the order"), std::string::npos) << run.output;
    }
}

}  // namespace
