// Faults only the program's main can show, on the built crowdforge-sim.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "common/temp_folder.hpp"

namespace {

// Runs the built program through the shell, because closed or broken standard streams are set up
// by redirection before main starts.
TEST(SimMain, ClosedInputAndFullOutputAreFaults) {
    struct Case {
        const char* args;  // flags and shell redirections
        int status;
        const char* says;
    };
    // "<&-" closes standard input, "< /" opens a directory that cannot be read as a file, and
    // /dev/full fails each write as a full disk would.
    const Case cases[] = {
        {"--script - <&-", 2, "cannot read the script -: standard input is closed"},
        {"--script - < /", 2,
         "cannot read the script -: reading standard input failed: Is a directory"},
        {"> /dev/full", 1, "writing to standard output failed"},
    };
    const test::TempFolder folder;
    const std::string errFile = folder.Path("err.txt");
    for (const Case& c : cases) {
        // c.args stays unquoted so that the shell acts on its redirections; each run overwrites
        // the error file.
        const std::string command =
            std::string("'") + CROWDFORGE_SIM + "' --seed 1 " + c.args + " 2> '" + errFile + "'";
        const int raw = std::system(command.c_str());
        // std::system gives a wait status, whose exit code means something only if the program
        // ended by itself rather than by a signal.
        ASSERT_TRUE(WIFEXITED(raw)) << command;
        EXPECT_EQ(WEXITSTATUS(raw), c.status) << command;
        std::ifstream file(errFile);
        std::ostringstream err;
        err << file.rdbuf();
        EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
    }
}

}  // namespace
