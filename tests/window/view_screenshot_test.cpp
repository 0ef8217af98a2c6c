// A screenshot taken between frames shows the last frame, wherever the picture was drawn.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <stb/stb_image.h>

#include "app/run/view/view_game.hpp"
#include "platform/render/gl/window/window.hpp"
#include "tools/bench_setup/bench_builders.hpp"

namespace {

namespace fs = std::filesystem;

// Asks for three channels whatever the file holds, so a 2x2 picture gives 12 bytes, rows packed
// without padding. An unreadable file gives an empty vector. The decoded buffer is copied out
// before stbi_image_free releases it.
std::vector<unsigned char> LoadRgb(const fs::path& file) {
    int width = 0, height = 0, channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> data(
        stbi_load(file.string().c_str(), &width, &height, &channels, 3), stbi_image_free);
    if (!data) return {};
    return {data.get(), data.get() + 3 * width * height};
}

// Drawn straight on the window, presenting leaves the framebuffer undefined (some drivers keep
// it, others do not): a screenshot taken after must still show the frame, not what is left.
TEST(ViewScreenshotTest, ShowsTheLastFrameAfterTheFramebufferIsWiped) {
    const char* display = std::getenv("DISPLAY");
    // An empty DISPLAY counts as unset.
    if (display == nullptr || *display == '\0')
        GTEST_SKIP() << "no X display (DISPLAY unset) and none could be started";
    engine::WindowConfig config;
    config.visible = false;
    config.vsync = false;
    config.targetFps = 0;
    config.depth = true;
    std::string error;
    std::unique_ptr<engine::Window> window = engine::Window::Open(config, error);
    ASSERT_TRUE(window) << error;
    // The wipe below proves something only if the window itself can hold the picture.
    ASSERT_TRUE(window->TakesPicture()) << "a window asked for depth has depth and alpha";

    const char* argv[] = {"crowdforge", "--seed", "11", "--samples", "0"};
    std::istringstream in;
    std::ostringstream out, err, notes;
    app::ViewRun run;
    ASSERT_FALSE(app::PrepareViewRun(app::ViewHost::Window, 5, argv, in, out, err,
                                     app::MeasuringBuilders(), run))
        << err.str();
    std::unique_ptr<app::ViewGame> game =
        app::ViewGame::Start(run, app::MeasuringBuilders(), {"", true}, notes, error);
    ASSERT_TRUE(game) << error;

    const fs::path folder = fs::temp_directory_path() / "view_screenshot";
    fs::create_directories(folder);
    const fs::path drawn = folder / "drawn.png", wiped = folder / "wiped.png";
    // The one draw of the test. Both screenshots must come from it, so another draw before the
    // second would hide a lost frame.
    game->Draw(window->FramebufferSize());
    ASSERT_FALSE(game->Screenshot(drawn.string()));
    // Binds the window's own framebuffer, so the clear hits what presenting may leave undefined.
    // Magenta would show up as 255, 0, 255 in a screenshot read from there.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ASSERT_FALSE(game->Screenshot(wiped.string()));

    const std::vector<unsigned char> a = LoadRgb(drawn), b = LoadRgb(wiped);
    // Two failed loads would compare as equal empty vectors and pass with no differences, so one
    // is checked first.
    ASSERT_FALSE(a.empty());
    ASSERT_EQ(a.size(), b.size());
    std::size_t differ = 0;
    // Bytes are promoted to int before subtracting, so 3 - 5 is -2 and counts as a difference,
    // while a step of 1 is tolerated.
    for (std::size_t i = 0; i < a.size(); ++i) differ += std::abs(a[i] - b[i]) > 1;
    EXPECT_EQ(differ, 0u) << "of " << a.size() << " channels";
}

}  // namespace
