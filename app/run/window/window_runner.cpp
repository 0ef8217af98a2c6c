#include "app/run/window/window_runner.hpp"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <exception>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/assembly/game_session.hpp"
#include "app/run/frame_builder.hpp"
#include "app/run/pointer_feed.hpp"
#include "app/run/run_setup.hpp"
#include "app/run/screen_fit.hpp"
#include "app/run/script_player.hpp"
#include "app/scene_file/echo_text.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/openal/openal_backend.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/gl/gl_handle.hpp"
#include "platform/render/gl/gl_renderer.hpp"
#include "platform/render/gl/window/window.hpp"
#include "tools/bench_setup/bench_battle.hpp"
#include "tools/bench_setup/bench_crowd.hpp"
#include "utils/char_conv.hpp"

namespace app {
namespace {

constexpr const char* kName = "crowdforge";
constexpr int kDefaultFps = 60;

struct WindowFlags {
    std::string size = "540x960";
    int samples = -1;  // -1: 4 on a GPU, none on a software rasteriser
    bool unpaced = false;
    int benchFrames = 0;
    int benchWarriors = 500;
    int benchBattle = 0;  // warriors a side of the battle the session starts with; 0: none
    std::vector<std::string> benchSkip;
};

// Names of the passes a measuring run can leave out.
constexpr std::pair<const char*, engine::GlPass> kPassNames[] = {
    {"meshes", engine::GlPass::Meshes},       {"sky", engine::GlPass::Sky},
    {"shadows", engine::GlPass::Shadows},     {"particles", engine::GlPass::Particles},
    {"interface", engine::GlPass::Interface}, {"picture", engine::GlPass::Picture},
};

unsigned SkippedPasses(const std::vector<std::string>& names) {
    unsigned skipped = 0;
    for (const std::string& name : names)
        for (const auto& [known, pass] : kPassNames)
            if (name == known) skipped |= static_cast<unsigned>(pass);
    return skipped;
}

std::optional<glm::ivec2> ParseSize(const std::string& text) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    const std::string_view whole = text;
    const std::optional<int> w = utils::ParseExact<int>(whole.substr(0, x));
    const std::optional<int> h = utils::ParseExact<int>(whole.substr(x + 1));
    if (!w || !h) return std::nullopt;
    const glm::ivec2 size{*w, *h};
    if (size.x < 90 || size.y < 160 || size.x > 16384 || size.y > 16384) return std::nullopt;
    return size;
}

// The window, the renderer and the game, drawn one frame at a time.
class WindowGame {
public:
    WindowGame(engine::Window& window, engine::GlRenderer& renderer, GameSession& session,
               bool unpaced)
        : window_(window), renderer_(renderer), session_(session), unpaced_(unpaced) {}

    void Draw() {
        // The real pace of drawn frames, for the frame-rate overlay (a script's step is fixed).
        const double drawn = window_.Time();
        if (lastDrawn_ > 0)
            session_.GetScene().GetTime().SetWallDeltaTime(static_cast<float>(drawn - lastDrawn_));
        lastDrawn_ = drawn;
        const glm::ivec2 framebuffer = FitScreen();
        renderer_.BeginFrame(framebuffer.x, framebuffer.y);
        const engine::PictureRect& picture = renderer_.Picture();
        FrameBuilder::Build(session_.GetScene(), session_.Data(),
                            session_.GetScene().GetScreen().Size(), {picture.width, picture.height},
                            list_);
        renderer_.Draw(list_);
        Pace();
        window_.SwapBuffers();
    }

    // One scripted frame: the script holds the pointer, the frame step is fixed.
    bool ScriptFrame() {
        window_.PollEvents();
        if (window_.ShouldClose()) return false;
        FitScreen();
        session_.Frame();
        Draw();
        return true;
    }

    // One frame played by the player with the real frame time, or `fixedStep` when above 0.
    void PlayedFrame(float fixedStep) {
        window_.PollEvents();
        FitScreen();
        const double now = window_.Time();
        const float real = static_cast<float>(std::clamp(now - last_, 0.0, 1.0));
        last_ = now;
        const engine::WindowPointer& mouse = window_.Pointer();
        const engine::PictureRect& picture = renderer_.Picture();
        const engine::PointerState pointer =
            feed_.Next({mouse.position, mouse.down, mouse.pressed, mouse.released},
                       {picture.width, picture.height}, session_.GetScene().GetScreen().Size());
        session_.SetPointer(pointer.held, pointer.position);
        session_.Frame(fixedStep > 0 ? fixedStep : std::min(real, kMaxFrameStep));
        Draw();
    }

    // Milliseconds of each stage of one frame, for the bench.
    struct Stages {
        double step = 0, build = 0, draw = 0, present = 0;
    };
    // A scripted frame, timed stage by stage; the GPU is waited for after drawing.
    Stages TimedFrame() {
        using Clock = std::chrono::steady_clock;
        auto ms = [](Clock::time_point a, Clock::time_point b) {
            return std::chrono::duration<double, std::milli>(b - a).count();
        };
        window_.PollEvents();
        const glm::ivec2 framebuffer = FitScreen();
        const Clock::time_point t0 = Clock::now();
        session_.Frame();
        const Clock::time_point t1 = Clock::now();
        renderer_.BeginFrame(framebuffer.x, framebuffer.y);
        const engine::PictureRect& picture = renderer_.Picture();
        FrameBuilder::Build(session_.GetScene(), session_.Data(),
                            session_.GetScene().GetScreen().Size(), {picture.width, picture.height},
                            list_);
        const Clock::time_point t2 = Clock::now();
        renderer_.Draw(list_);
        glFinish();
        const Clock::time_point t3 = Clock::now();
        window_.SwapBuffers();
        const Clock::time_point t4 = Clock::now();
        return {ms(t0, t1), ms(t1, t2), ms(t2, t3), ms(t3, t4)};
    }

    void StartClock() { last_ = window_.Time(); }
    const engine::RenderList& List() const { return list_; }
    const engine::GlFrameStats& RenderStats() const { return renderer_.Stats(); }

    std::optional<std::string> Screenshot(const std::string& file) {
        std::string error;
        if (!renderer_.WritePng(file, error)) return error;
        return std::nullopt;
    }

private:
    // The game's screen takes the window's shape as it is now; gives the framebuffer size.
    glm::ivec2 FitScreen() {
        const glm::ivec2 framebuffer = window_.FramebufferSize();
        app::FitScreen(session_.GetScene(), framebuffer, window_.PixelRatio());
        return framebuffer;
    }

    // The scene's target frame rate, the platform's when it sets none; unpaced draws at once.
    void Pace() {
        const int target = session_.GetScene().GetTime().TargetFrameRate();
        window_.SetTargetFps(unpaced_ ? 0 : (target > 0 ? target : kDefaultFps));
    }

    engine::Window& window_;
    engine::GlRenderer& renderer_;
    GameSession& session_;
    bool unpaced_;
    engine::RenderList list_;
    PointerFeed feed_;
    double last_ = 0;
    double lastDrawn_ = 0;  // window time of the last drawn frame; 0 before the first
};

// Frame times of the window with `made` warriors on the field: each frame steps the game,
// builds the list, draws and presents, unpaced.
int RunBench(WindowGame& game, engine::Window& window, const WindowFlags& flags, int made,
             std::ostream& out) {
    using Clock = std::chrono::steady_clock;
    // Warm up: the first frames grow buffers and compile nothing later frames need.
    for (int i = 0; i < 30; ++i) game.ScriptFrame();
    std::vector<double> frames;
    frames.reserve(static_cast<size_t>(flags.benchFrames));
    WindowGame::Stages sum;
    // CPU seconds of every thread of the process (the software rasteriser's too): unlike the
    // wall clock, it does not grow when other programs share the cores.
    auto cpu = [] {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
    };
    const double cpuStart = cpu();
    Clock::time_point previous = Clock::now();
    for (int i = 0; i < flags.benchFrames && !window.ShouldClose(); ++i) {
        const WindowGame::Stages s = game.TimedFrame();
        sum.step += s.step;
        sum.build += s.build;
        sum.draw += s.draw;
        sum.present += s.present;
        const Clock::time_point now = Clock::now();
        frames.push_back(std::chrono::duration<double, std::milli>(now - previous).count());
        previous = now;
    }
    const double cpuUsed = cpu() - cpuStart;
    double total = 0;
    for (double f : frames) total += f;
    const double n = frames.empty() ? 1.0 : static_cast<double>(frames.size());
    const glm::ivec2 framebuffer = window.FramebufferSize();
    const engine::GlFrameStats& drawn = game.RenderStats();
    char line[600];
    std::snprintf(line, sizeof line,
                  "%s bench: %d warriors, %dx%d, %zu frames: mean %.2f ms, median %.2f ms, "
                  "p95 %.2f ms (step %.2f, list %.2f, draw %.2f, present %.2f); cpu %.2f ms a "
                  "frame; %zu meshes (%zu drawn), %zu triangles, %zu particles a frame\n",
                  kName, made, framebuffer.x, framebuffer.y, frames.size(), total / n,
                  Percentile(frames, 0.5), Percentile(frames, 0.95), sum.step / n, sum.build / n,
                  sum.draw / n, sum.present / n, cpuUsed / n, game.List().meshes.size(),
                  drawn.meshesDrawn, drawn.trianglesDrawn, game.List().particles.size());
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    out << line << kName << " bench: drawn by " << (renderer ? renderer : "an unnamed renderer")
        << '\n';
    return 0;
}

int Run(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err) {
    CLI::App cli{"Crowdforge in a window: the left mouse button is the finger, Esc quits.", kName};
    RunFlags flags;
    AddRunFlags(cli, flags);
    WindowFlags window;
    cli.add_option("--size", window.size, "Window size in window units (default 540x960)")
        ->type_name("WxH");
    cli.add_flag("--unpaced", window.unpaced, "Draw every frame at once, not at the frame rate");
    cli.add_option("--samples", window.samples,
                   "Multisampling: samples a pixel, 0 for none (default 4, none on a software "
                   "rasteriser)")
        ->type_name("N")
        ->check(CLI::Range(0, 16));
    cli.add_option("--bench-frames", window.benchFrames,
                   "Measure N frames with a crowd, print the frame times and exit")
        ->type_name("N")
        ->check(CLI::Range(1, 1000000));
    cli.add_option("--bench-warriors", window.benchWarriors,
                   "Warriors of the measuring crowd (default 500)")
        ->type_name("N")
        ->check(CLI::Range(0, 100000));
    cli.add_option("--bench-battle", window.benchBattle,
                   "Start with a battle of N warriors a side, already in reach, to be looked at "
                   "or measured")
        ->type_name("N")
        ->check(CLI::Range(1, 1000000))
        ->excludes("--bench-warriors")
        ->excludes("--scene");
    std::vector<std::string> passNames;
    for (const auto& entry : kPassNames) passNames.emplace_back(entry.first);
    cli.add_option("--bench-skip", window.benchSkip,
                   "Passes the measuring run leaves out, comma-separated: meshes, sky, shadows, "
                   "particles, interface, or picture (only clear the window and present)")
        ->type_name("PASS,...")
        ->delimiter(',')
        ->check(CLI::IsMember(passNames))
        ->needs("--bench-frames");
    if (std::optional<int> status = ParseCommandLine(cli, flags, argc, argv, kName, out, err)) {
        return *status;
    }
    const std::optional<glm::ivec2> size = ParseSize(window.size);
    if (!size) {
        err << kName
            << ": --size must be WIDTHxHEIGHT in window units, at least 90x160 and at most "
               "16384x16384, got \""
            << EchoText(window.size) << "\"\n";
        return kBadInputStatus;
    }
    std::optional<RunSetup> setup = PrepareRun(cli, flags, kName, in, err);
    if (!setup) return kBadInputStatus;
    if (window.benchBattle > 0) {
        SceneLoad battle = LoadBenchBattle(window.benchBattle);
        if (!battle.Ok()) {
            err << kName << ": --bench-battle " << window.benchBattle
                << " is more than a scene may field:\n";
            for (const std::string& e : battle.errors) err << "  " << e << '\n';
            return kBadInputStatus;
        }
        setup->data = std::move(*battle.data);
    }

    engine::WindowConfig config;
    config.width = size->x;
    config.height = size->y;
    config.vsync = !window.unpaced && window.benchFrames == 0;
    config.targetFps = config.vsync ? kDefaultFps : 0;
    std::string error;
    std::unique_ptr<engine::Window> handle = engine::Window::Open(config, error);
    if (!handle) {
        err << kName << ": no window could be opened (" << error
            << "); build/crowdforge-sim plays the same game without a display\n";
        return 1;
    }
    engine::GlRendererConfig rendering;
    rendering.samples =
        window.samples >= 0 ? window.samples : (engine::GlRenderer::OnSoftwareRasteriser() ? 0 : 4);
    rendering.skipped = SkippedPasses(window.benchSkip);
    std::unique_ptr<engine::GlRenderer> renderer = engine::GlRenderer::Create(rendering, error);
    if (!renderer) {
        err << kName << ": the renderer could not start: " << error << '\n';
        return 1;
    }

    GameSession session(std::move(setup->data), setup->seed, setup->dt);
    // No sound device is no reason to stop: the game plays on silently.
    if (std::unique_ptr<engine::OpenAlBackend> sound = engine::OpenAlBackend::Open(error))
        session.GetScene().GetAudio().SetBackend(std::move(sound));
    else
        err << kName << ": playing without sound: " << error << '\n';
    session.Start();
    WindowGame game(*handle, *renderer, session, window.unpaced || window.benchFrames > 0);
    game.Draw();  // the start is on screen before the first step, and a screenshot can take it

    int made = 0;
    if (window.benchBattle > 0) {
        BenchBattle battle(session, window.benchBattle);
        made = static_cast<int>(battle.Alive());
    } else if (window.benchFrames > 0 || cli.count("--bench-warriors")) {
        made = SpawnBenchCrowd(session, window.benchWarriors);
    }
    if (window.benchFrames > 0) return RunBench(game, *handle, window, made, out);

    if (setup->hasScript) {
        ScriptHooks hooks;
        hooks.frame = [&game] { return game.ScriptFrame(); };
        hooks.screenshot = [&game](const std::string& file) { return game.Screenshot(file); };
        std::ostringstream faults;
        const int status = PlayScript(setup->script, session, out, faults, hooks);
        if (status != 0) {
            err << kName << ": the script " << setup->scriptName << " stopped at " << faults.str();
        } else {
            err << faults.str();
        }
        return status;
    }

    const float fixedStep = setup->dtGiven ? setup->dt : 0.0f;
    game.StartClock();
    while (!handle->ShouldClose()) game.PlayedFrame(fixedStep);
    return 0;
}

}  // namespace

int RunWindow(int argc, const char* const* argv, std::istream& in, std::ostream& out,
              std::ostream& err) {
    try {
        return FinishOutput(out, kName, err, Run(argc, argv, in, out, err));
    } catch (const std::exception& e) {
        err << kName << ": internal failure: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace app
