#include "app/run/window/window_runner.hpp"

#include <exception>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include "app/run/pointer_feed.hpp"
#include "app/run/run_setup.hpp"
#include "app/run/screen_fit.hpp"
#include "app/run/script_player.hpp"
#include "app/run/view/bench_run.hpp"
#include "app/run/view/view_game.hpp"
#include "platform/render/gl/gl_handle.hpp"
#include "platform/render/gl/window/window.hpp"

namespace app {
namespace {

constexpr const char* kName = "crowdforge";
constexpr int kDefaultFps = 60;

// What only the window does around the drawn game: its input, pace and presenting.
class WindowGame {
public:
    WindowGame(engine::Window& window, ViewGame& game, bool unpaced)
        : window_(window), game_(game), unpaced_(unpaced) {}

    void Draw() {
        game_.Draw(FitScreen());
        Pace();
        window_.SwapBuffers();
    }

    // One scripted frame: the script holds the pointer, the frame step is fixed.
    bool ScriptFrame() {
        window_.PollEvents();
        if (window_.ShouldClose()) return false;
        FitScreen();
        NoteDrawn();
        game_.Session().Frame();
        Draw();
        return true;
    }

    // One frame played by the player.
    void PlayedFrame() {
        window_.PollEvents();
        FitScreen();
        const double now = window_.Time();
        const float step = game_.PlayedStep(now - last_);
        last_ = now;
        const engine::WindowPointer& mouse = window_.Pointer();
        const engine::PointerState pointer =
            feed_.Next({mouse.position, mouse.down, mouse.pressed, mouse.released},
                       game_.PictureSize(), game_.ScreenSize());
        game_.Session().SetPointer(pointer.held, pointer.position);
        game_.Session().Frame(step);
        Draw();
    }

    // The measuring frames, unpaced, then the report to `out`.
    void Bench(int frames, std::ostream& out) {
        BenchRun bench(frames);
        while (!window_.ShouldClose()) {
            window_.PollEvents();
            const std::optional<std::string> report = bench.Frame(game_, FitScreen());
            window_.SwapBuffers();
            if (report) {
                out << *report << '\n';
                break;
            }
        }
    }

    void StartClock() { last_ = window_.Time(); }

private:
    // The game's screen takes the window's shape as it is now; gives the framebuffer size.
    glm::ivec2 FitScreen() {
        const glm::ivec2 framebuffer = window_.FramebufferSize();
        app::FitScreen(game_.Session().GetScene(), framebuffer, window_.PixelRatio());
        return framebuffer;
    }

    // The real pace of a scripted run's drawn frames, for the frame-rate overlay.
    void NoteDrawn() {
        const double now = window_.Time();
        if (last_ > 0) game_.PlayedStep(now - last_);
        last_ = now;
    }

    // The scene's target frame rate, the platform's when it sets none; unpaced draws at once.
    void Pace() {
        const int target = game_.Session().GetScene().GetTime().TargetFrameRate();
        window_.SetTargetFps(unpaced_ ? 0 : (target > 0 ? target : kDefaultFps));
    }

    engine::Window& window_;
    ViewGame& game_;
    bool unpaced_;
    PointerFeed feed_;
    double last_ = 0;  // window time of the previous frame; 0 before the first
};

int Run(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err,
        const BenchBuilders& builders) {
    ViewRun run;
    if (std::optional<int> status =
            PrepareViewRun(ViewHost::Window, argc, argv, in, out, err, builders, run))
        return *status;
    const ViewFlags& flags = run.flags;

    engine::WindowConfig config;
    config.width = run.size.x;
    config.height = run.size.y;
    config.vsync = !flags.unpaced && flags.benchFrames == 0;
    config.targetFps = config.vsync ? kDefaultFps : 0;
    config.depth = true;  // so an unmultisampled picture is drawn straight on the window
    std::string error;
    std::unique_ptr<engine::Window> window = engine::Window::Open(config, error);
    if (!window) {
        err << kName << ": no window could be opened (" << error
            << "); build/crowdforge-sim plays the same game without a display\n";
        return 1;
    }
    std::stringstream notes;
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    std::unique_ptr<ViewGame> game = ViewGame::Start(
        run, builders, {renderer ? renderer : "", window->TakesPicture()}, notes, error);
    for (std::string line; std::getline(notes, line);) err << kName << ": " << line << '\n';
    if (!game) {
        err << kName << ": " << error << '\n';
        return 1;
    }
    WindowGame shown(*window, *game, flags.unpaced || flags.benchFrames > 0);
    shown.Draw();  // the start is on screen before the first step, and a screenshot can take it

    if (flags.benchFrames > 0) {
        shown.Bench(flags.benchFrames, out);
        return 0;
    }
    if (run.setup.hasScript) {
        ScriptHooks hooks;
        hooks.frame = [&shown] { return shown.ScriptFrame(); };
        hooks.screenshot = [&game](const std::string& file) { return game->Screenshot(file); };
        std::ostringstream faults;
        const int status = PlayScript(run.setup.script, game->Session(), out, faults, hooks);
        if (status != 0) {
            err << kName << ": the script " << run.setup.scriptName << " stopped at "
                << faults.str();
        } else {
            err << faults.str();
        }
        return status;
    }
    shown.StartClock();
    while (!window->ShouldClose()) shown.PlayedFrame();
    return 0;
}

}  // namespace

int RunWindow(int argc, const char* const* argv, std::istream& in, std::ostream& out,
              std::ostream& err, const BenchBuilders& builders) {
    try {
        return FinishOutput(out, kName, err, Run(argc, argv, in, out, err, builders));
    } catch (const std::exception& e) {
        err << kName << ": internal failure: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace app
