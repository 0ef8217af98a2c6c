// The windowed game end to end: a script plays into a fight under a real window (Xvfb and
// Mesa's software renderer in CI) and the screenshots it takes must show the game.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <stb/stb_image.h>
#include <glm/glm.hpp>

#include "app/run/screen_fit.hpp"
#include "app/run/window/window_runner.hpp"
#include "app/scene_file/scene_file.hpp"
#include "tools/bench_setup/bench_builders.hpp"

namespace {

namespace fs = std::filesystem;

// A decoded screenshot, tightly packed at three bytes per pixel. At scales channels to 0..1 and
// does no range check, so x and y must lie inside the picture; in one 540 wide, pixel (5, 2)
// starts at byte 3 * (2 * 540 + 5) = 3255.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;  // rows from the top

    glm::vec3 At(int x, int y) const {
        const unsigned char* p = &rgb[3 * (static_cast<size_t>(y) * width + x)];
        return glm::vec3(p[0], p[1], p[2]) / 255.0f;
    }
};

// Asks the decoder for three channels whatever the file holds, which is what At's indexing relies
// on. A file that can't be opened leaves the size at zero, so the size assertions stop the test
// before a pixel is read.
Picture Load(const fs::path& file) {
    Picture picture;
    int channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> data(
        stbi_load(file.string().c_str(), &picture.width, &picture.height, &channels, 3),
        stbi_image_free);
    if (data) {
        picture.rgb.assign(data.get(), data.get() + 3 * picture.width * picture.height);
    }
    return picture;
}

// A region in fractions of the picture, origin top left.
struct Region {
    float x0, y0, x1, y1;
};

// Counts the pixels in a region that pass the test. Edges are truncated to whole pixels and the
// far edge is excluded: 0.12 to 0.69 of 960 rows covers rows 115 to 661.
template <class Test>
int Count(const Picture& p, Region r, Test test) {
    int n = 0;
    for (int y = static_cast<int>(r.y0 * p.height); y < static_cast<int>(r.y1 * p.height); ++y)
        for (int x = static_cast<int>(r.x0 * p.width); x < static_cast<int>(r.x1 * p.width); ++x)
            n += test(p.At(x, y));
    return n;
}

struct GameRun {
    int status = -1;
    std::string out, err;
};

GameRun RunGame(const std::vector<std::string>& args) {
    std::vector<const char*> argv{"crowdforge"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    std::istringstream in;
    std::ostringstream out, err;
    GameRun run;
    run.status = app::RunWindow(static_cast<int>(argv.size()), argv.data(), in, out, err,
                                app::MeasuringBuilders());
    run.out = out.str();
    run.err = err.str();
    return run;
}

class WindowGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        // A skip during set-up also keeps the test body from running, so even the flag checks need
        // a display.
        if (display == nullptr || *display == '\0')
            GTEST_SKIP() << "no X display (DISPLAY unset) and none could be started";
        // Setting this variable puts the screenshots in a chosen directory; otherwise they go
        // under the system's temporary one.
        const char* dir = std::getenv("CROWDFORGE_SCREENSHOT_DIR");
        folder_ = (dir ? fs::path(dir) : fs::temp_directory_path()) / "window_game";
        fs::create_directories(folder_);
    }

    fs::path folder_;
};

// The player's crowd is blue and the enemy's red (the default scene's pile colours): lit, they
// keep their hue. Text on the interface is white.
bool Bluish(glm::vec3 c) {
    // Differences between channels are compared, not absolute levels, so shading matters less. A
    // pale (0.5, 0.75, 0.8) fails because blue leads green by just 0.05.
    return c.b > c.r + 0.25f && c.b > c.g + 0.1f;
}
bool Reddish(glm::vec3 c) {
    // Red must lead both channels, which rejects orange such as (0.9, 0.7, 0.1).
    return c.r > c.g + 0.3f && c.r > c.b + 0.3f;
}
bool White(glm::vec3 c) {
    // In 8-bit terms every channel must be at least 235.
    return c.r > 0.92f && c.g > 0.92f && c.b > 0.92f;
}

TEST_F(WindowGameTest, ScriptedFightShowsBothCrowdsTheInterfaceAndMotion) {
    const fs::path start = folder_ / "start.png", fight = folder_ / "fight.png",
                   end = folder_ / "end.png";
    const fs::path script = folder_ / "fight.script";
    // The stream is a temporary, so the script is flushed and closed at the end of this statement,
    // before the game reads it. Pictures are taken before the taps, 0.8 s into the fight and 5 s
    // later.
    std::ofstream(script) << "wait 0.5\n"
                             "screenshot "
                          << start.string()
                          << "\n"
                             "tap-field\nwait 0.4\ntap-field\nwait 0.4\ntap-field\nwait 2.5\n"
                             "press fight\n"
                             "wait 0.8\n"
                             "screenshot "
                          << fight.string()
                          << "\n"
                             "wait 5\n"
                             "screenshot "
                          << end.string() << "\n";
    const GameRun run = RunGame({"--seed", "11", "--unpaced", "--script", script.string()});
    // A display may be set and still refuse a window. That one failure skips the test; any other
    // nonzero status fails it.
    if (run.status == 1 && run.err.find("no window could be opened") != std::string::npos)
        GTEST_SKIP() << run.err;
    ASSERT_EQ(run.status, 0) << run.err;

    const Picture shots[] = {Load(start), Load(fight), Load(end)};
    // The same checks apply to all three pictures, so both crowds must still be visible in the
    // last one.
    for (const Picture& p : shots) {
        ASSERT_EQ(p.width, 540);
        ASSERT_EQ(p.height, 960);
        // The cash counter and the level label at the top, the fight control at the bottom.
        EXPECT_GT(Count(p, {0.1f, 0.02f, 0.45f, 0.09f}, White), 40) << "cash counter";
        EXPECT_GT(Count(p, {0.3f, 0.08f, 0.7f, 0.15f}, White), 80) << "level label";
        EXPECT_GT(Count(p, {0.3f, 0.7f, 0.7f, 0.8f}, White), 200) << "fight control";
        // Both crowds stand between the top counters and the bottom controls.
        const Region field{0.0f, 0.12f, 1.0f, 0.69f};
        EXPECT_GT(Count(p, field, Bluish), 30) << "the player's crowd";
        EXPECT_GT(Count(p, field, Reddish), 30) << "the enemy's crowd";
    }
    // Counts pixels whose colour moved by more than 0.1 between the first two pictures, about 25
    // steps of 255 if one channel changes alone. The sizes were asserted equal above, so one pair
    // of coordinates fits both. The threshold of 2000 is roughly 0.4% of the 518400 pixels.
    int changed = 0;
    for (int y = 0; y < shots[0].height; ++y)
        for (int x = 0; x < shots[0].width; ++x)
            changed += glm::length(shots[0].At(x, y) - shots[1].At(x, y)) > 0.1f;
    EXPECT_GT(changed, 2000) << "the fight looks like the start";
}

// A window of any shape is filled edge to edge: the world reaches every edge (no black band),
// the interface keeps to a column at the bottom centre, and the fight control is pressed where
// it is drawn.
TEST_F(WindowGameTest, TallAndWideWindowsAreFilledAndPlay) {
    struct Case {
        const char* size;
        int width, height;
    };
    for (const Case& c : {Case{"390x844", 390, 844}, Case{"844x390", 844, 390}}) {
        SCOPED_TRACE(c.size);
        const fs::path start = folder_ / (std::string("start-") + c.size + ".png");
        const fs::path script = folder_ / "shape.script";
        std::ofstream(script) << "wait 0.5\nscreenshot " << start.string()
                              << "\nwait 3\npress fight\nwait 0.5\ndump\n";
        const GameRun run =
            RunGame({"--seed", "11", "--unpaced", "--size", c.size, "--script", script.string()});
        if (run.status == 1 && run.err.find("no window could be opened") != std::string::npos)
            GTEST_SKIP() << run.err;
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find("\"is_fight\":true"), std::string::npos) << run.out;

        const Picture p = Load(start);
        ASSERT_EQ(p.width, c.width);
        ASSERT_EQ(p.height, c.height);
        auto black = [](glm::vec3 v) { return v.r + v.g + v.b < 0.06f; };
        const Region edges[] = {
            {0, 0, 1, 0.02f}, {0, 0.98f, 1, 1}, {0, 0, 0.02f, 1}, {0.98f, 0, 1, 1}};
        for (const Region& e : edges) EXPECT_EQ(Count(p, e, black), 0) << "a black band";
        // The fight control's label, white, in the lower part of the interface's column.
        const engine::ScreenLayout layout = engine::ScreenLayout::Fit(
            {c.width, c.height}, 1, {}, app::kMinTextCss / app::kSmallestFontSize);
        const float left = layout.interfaceArea.min.x * layout.pixelsPerUnit / c.width;
        const float right = layout.interfaceArea.max.x * layout.pixelsPerUnit / c.width;
        EXPECT_GT(Count(p, {left, 0.5f, right, 1.0f}, White), 100) << "fight control";
        EXPECT_EQ(Count(p, {0, 0.5f, std::max(left - 0.02f, 0.0f), 1.0f}, White) +
                      Count(p, {std::min(right + 0.02f, 1.0f), 0.5f, 1.0f, 1.0f}, White),
                  0)
            << "the interface spread beside its column";
    }
}

TEST_F(WindowGameTest, BadFlagsAreReportedBeforeAnyWindowOpens) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const Case cases[] = {
        {{"--size", "wide"}, "--size must be WIDTHxHEIGHT"},
        {{"--size", "10x10"}, "got \"10x10\""},
        {{"--dt", "0"}, "--dt must be a number of seconds"},
        {{"--bench-frames", "0"}, "--bench-frames"},
        {{"--bench-battle", "-5"}, "--bench-battle"},
        {{"--bench-battle", "many"}, "--bench-battle"},
        {{"--bench-battle", "30000"}, "--bench-battle 30000 is more than a scene may field"},
        {{"--bench-battle", "16000"}, "MB"},
        {{"--bench-battle", "5", "--bench-warriors", "9"}, "--bench-warriors"},
        {{"--script", "/nonexistent/run.script"}, "cannot read the script"},
        // Echoed escaped, so they cannot act on the terminal.
        {{"--size", "\x1B[2J"}, "got \"\\x1B[2J\""},
        {{"--bench-frames", "1", "--bench-skip", "\x1B[2J"}, "\\x1B[2J"},
    };
    for (const Case& c : cases) {
        const GameRun run = RunGame(c.args);
        EXPECT_EQ(run.status, 2) << c.args[0];
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find('\x1B'), std::string::npos) << run.err;
    }
}

}  // namespace
