// crowdforge in the browser: the game on the page's canvas (web/index.html), played by touch or
// mouse. The address query carries the window's flags (app/run/query_args.hpp): ?seed=N replays a
// seed, ?script=TEXT plays a script first (its dumps go to the console), ?bench-warriors=N
// stands a crowd, and with ?bench-frames=N its frame times are measured and printed.
//
// The page learns what happens through Module.showMessage (bad input, no WebGL 2),
// Module.onFirstFrame and Module.onBench; crowdforge_snapshot, crowdforge_control and
// crowdforge_audio_state serve tests.
#include <emscripten/emscripten.h>

#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/assembly/game_session.hpp"
#include "app/run/frame_builder.hpp"
#include "app/run/query_args.hpp"
#include "app/run/run_setup.hpp"
#include "app/run/screen_fit.hpp"
#include "app/run/script.hpp"
#include "app/run/script_player.hpp"
#include "app/run/snapshot.hpp"
#include "app/run/touch_feed.hpp"
#include "app/run/window/window_runner.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/openal/openal_backend.hpp"
#include "platform/haptics/haptics.hpp"
#include "platform/haptics/web/web_vibration.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/gl/gl_handle.hpp"
#include "platform/render/gl/gl_renderer.hpp"
#include "platform/render/gl/web/web_canvas.hpp"
#include "tools/bench_setup/bench_crowd.hpp"

namespace {

constexpr const char* kName = "crowdforge";

// clang-format off
EM_JS(void, ShowPageMessage, (const char* text), {
    if (Module.showMessage) Module.showMessage(UTF8ToString(text));
});
EM_JS(void, ReportFirstFrame, (), {
    if (Module.onFirstFrame) Module.onFirstFrame();
});
EM_JS(void, ReportBench, (const char* line), {
    if (Module.onBench) Module.onBench(UTF8ToString(line));
});
// clang-format on

struct BenchFlags {
    int frames = 0;
    int warriors = 500;
};

class WebGame {
public:
    WebGame(std::unique_ptr<engine::WebCanvas> canvas, std::unique_ptr<engine::GlRenderer> renderer,
            std::unique_ptr<app::GameSession> session, float fixedStep, BenchFlags bench)
        : canvas_(std::move(canvas)),
          renderer_(std::move(renderer)),
          session_(std::move(session)),
          fixedStep_(fixedStep),
          bench_(bench) {}

    app::GameSession& Session() { return *session_; }

    void Draw() {
        const glm::ivec2 framebuffer = canvas_->FramebufferSize();
        renderer_->BeginFrame(framebuffer.x, framebuffer.y);
        const engine::PictureRect& picture = renderer_->Picture();
        app::FrameBuilder::Build(session_->GetScene(), session_->Data(),
                                 session_->GetScene().GetScreen().Size(),
                                 {picture.width, picture.height}, list_);
        renderer_->Draw(list_);
    }

    // One animation frame of the browser.
    void Frame() {
        canvas_->PollEvents();
        // The screen takes the page's shape each frame: turning the phone resizes the canvas.
        app::FitScreen(session_->GetScene(), canvas_->FramebufferSize(), canvas_->PixelRatio(),
                       canvas_->Insets());
        const double now = canvas_->Time();
        if (canvas_->Hidden()) {
            // A hidden page stands still; the time away is no frame step when it comes back.
            last_ = now;
            return;
        }
        if (bench_.frames > 0) {
            BenchFrame();
        } else {
            PlayedFrame(now);
        }
        if (!drawnOnce_) {
            drawnOnce_ = true;
            ReportFirstFrame();
        }
    }

    void StartClock() { last_ = canvas_->Time(); }
    void StandBenchCrowd(int warriors) {
        benchWarriors_ = app::SpawnBenchCrowd(*session_, warriors);
    }

    // A point of the game's screen on the page, in CSS pixels.
    glm::vec2 OnPage(glm::vec2 screenPoint) const {
        const engine::PictureRect& picture = renderer_->Picture();
        const glm::vec2 screen(session_->GetScene().GetScreen().Size());
        return canvas_->PageFromPicture(screenPoint * glm::vec2(picture.width, picture.height) /
                                        screen);
    }

private:
    void PlayedFrame(double now) {
        const float real = static_cast<float>(std::clamp(now - last_, 0.0, 1.0));
        last_ = now;
        // The page's real pace, for the frame-rate overlay (a fixed step says nothing of it).
        session_->GetScene().GetTime().SetWallDeltaTime(real);
        fingers_.clear();
        for (const engine::WindowFinger& f : canvas_->Fingers()) {
            const engine::WindowPointer& p = f.pointer;
            fingers_.push_back({f.id, {p.position, p.down, p.pressed, p.released}});
        }
        const engine::WindowPointer& mouse = canvas_->Pointer();
        const engine::PictureRect& picture = renderer_->Picture();
        session_->SetPointer(
            feed_.Next(fingers_, {mouse.position, mouse.down, mouse.pressed, mouse.released},
                       {picture.width, picture.height}, session_->GetScene().GetScreen().Size()));
        session_->Frame(fixedStep_ > 0 ? fixedStep_ : std::min(real, app::kMaxFrameStep));
        Draw();
    }

    // A fixed step and a timed frame: stepping, building and drawing it, the GPU waited for.
    void BenchFrame() {
        using Clock = std::chrono::steady_clock;
        const Clock::time_point start = Clock::now();
        session_->Frame();
        Draw();
        glFinish();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        // The first frames grow buffers and compile shaders: not measured.
        if (++benchFrame_ > kBenchWarmUp) times_.push_back(ms);
        if (static_cast<int>(times_.size()) != bench_.frames) return;
        double total = 0;
        for (double t : times_) total += t;
        const glm::ivec2 framebuffer = canvas_->FramebufferSize();
        const std::string gl = engine::WebCanvas::RendererName();
        char line[400];
        std::snprintf(line, sizeof line,
                      "%s bench: %d warriors, %dx%d, %zu frames: mean %.2f ms, median %.2f ms, "
                      "p95 %.2f ms (step, list, draw and finish); drawn by %s",
                      kName, benchWarriors_, framebuffer.x, framebuffer.y, times_.size(),
                      total / static_cast<double>(times_.size()), app::Percentile(times_, 0.5),
                      app::Percentile(times_, 0.95),
                      gl.empty() ? "an unnamed renderer" : gl.c_str());
        std::printf("%s\n", line);
        ReportBench(line);
        bench_.frames = 0;  // the crowd stays on screen, paced again
    }

    static constexpr int kBenchWarmUp = 30;

    std::unique_ptr<engine::WebCanvas> canvas_;
    std::unique_ptr<engine::GlRenderer> renderer_;
    std::unique_ptr<app::GameSession> session_;
    float fixedStep_;
    BenchFlags bench_;
    app::TouchFeed feed_;
    std::vector<app::FingerReport> fingers_;
    engine::RenderList list_;
    double last_ = 0;
    bool drawnOnce_ = false;
    int benchFrame_ = 0;
    int benchWarriors_ = 0;
    std::vector<double> times_;
};

// Outlives main: the browser's main loop calls back after main has returned.
std::unique_ptr<WebGame> gGame;

void Fail(const std::string& message) {
    std::fprintf(stderr, "%s", message.c_str());
    ShowPageMessage(message.c_str());
}

// Sets up the game from the address; false (with the message on the page) for bad input.
bool Start() {
    std::string error;
    const std::optional<app::QueryArgs> query =
        app::ParseQueryArgs(emscripten_run_script_string("location.search"), error);
    if (!query) {
        Fail(std::string(kName) + ": " + error + "\n");
        return false;
    }
    std::vector<const char*> argv{kName};
    for (const std::string& a : query->args) argv.push_back(a.c_str());

    CLI::App cli{"Crowdforge in the browser: the address query takes these flags.", kName};
    app::RunFlags flags;
    app::AddRunFlags(cli, flags);
    BenchFlags bench;
    cli.add_option("--bench-frames", bench.frames, "Measure N frames with a crowd")
        ->check(CLI::Range(1, 1000000));
    cli.add_option("--bench-warriors", bench.warriors, "Warriors of the measuring crowd")
        ->check(CLI::Range(0, 100000));
    std::ostringstream out, err;
    if (std::optional<int> status = app::ParseCommandLine(cli, flags, static_cast<int>(argv.size()),
                                                          argv.data(), kName, out, err)) {
        Fail(*status == 0 ? out.str() : err.str());
        return false;
    }
    std::istringstream scriptText(query->script.value_or(""));
    std::optional<app::RunSetup> setup = app::PrepareRun(cli, flags, kName, scriptText, err);
    if (!setup) {
        Fail(err.str());
        return false;
    }

    std::unique_ptr<engine::WebCanvas> canvas = engine::WebCanvas::Open({}, error);
    if (!canvas) {
        Fail(std::string(kName) + ": " + error + "\n");
        return false;
    }
    engine::GlRendererConfig rendering;
    rendering.samples =
        engine::GlRenderer::IsSoftwareRasteriser(engine::WebCanvas::RendererName()) ? 0 : 4;
    std::unique_ptr<engine::GlRenderer> renderer = engine::GlRenderer::Create(rendering, error);
    if (!renderer) {
        Fail(std::string(kName) + ": the renderer could not start: " + error + "\n");
        return false;
    }
    auto session = std::make_unique<app::GameSession>(std::move(setup->data), setup->seed,
                                                      static_cast<float>(setup->dt));
    // Without Web Audio the game plays on silently; the console says why.
    if (std::unique_ptr<engine::OpenAlBackend> sound = engine::OpenAlBackend::Open(error))
        session->GetScene().GetAudio().SetBackend(std::move(sound));
    else
        std::fprintf(stderr, "%s: playing without sound: %s\n", kName, error.c_str());
    session->GetScene().GetHaptics().SetBackend(std::make_unique<engine::WebVibration>());
    session->Start();
    const float fixedStep = setup->dtGiven ? static_cast<float>(setup->dt) : 0.0f;
    gGame = std::make_unique<WebGame>(std::move(canvas), std::move(renderer), std::move(session),
                                      fixedStep, bench);

    if (setup->hasScript) {
        // Played at once with the fixed step, as crowdforge-sim plays it; the page shows the
        // state it ends in, and play goes on from there.
        std::ostringstream faults;
        const int status = app::PlayScript(setup->script, gGame->Session(), std::cout, faults);
        std::cout.flush();
        if (status != 0) {
            Fail(std::string(kName) + ": the script stopped at " + faults.str());
            return false;
        }
        std::fprintf(stderr, "%s", faults.str().c_str());
    }
    if (bench.frames > 0 || cli.count("--bench-warriors")) gGame->StandBenchCrowd(bench.warriors);
    gGame->StartClock();
    return true;
}

}  // namespace

extern "C" {

// The game state as crowdforge-sim's `dump` prints it: one line of JSON.
EMSCRIPTEN_KEEPALIVE const char* crowdforge_snapshot() {
    static std::string line;
    line = gGame ? app::WriteSnapshotLine(app::TakeSnapshot(gGame->Session())) : "null";
    return line.c_str();
}

// The page's Web Audio state ("suspended", "running", ...; "none" without sound), read only:
// tests check that the first touch unlocks the sound.
EMSCRIPTEN_KEEPALIVE const char* crowdforge_audio_state() {
    return engine::OpenAlBackend::ContextState();
}

// Where a control a script names (`fight`, `continue`, ...) or `field` (a point of the play field
// no interface element covers) is on the page: {"x":..,"y":..} in CSS pixels from the canvas's
// top left, or null while it is not shown.
EMSCRIPTEN_KEEPALIVE const char* crowdforge_control(const char* name) {
    static std::string answer;
    answer = "null";
    if (!gGame || name == nullptr) return answer.c_str();
    const app::GameSession& session = gGame->Session();
    std::optional<glm::vec2> at;
    if (std::string_view(name) == "field" && session.Layout().HasFieldPoint())
        at = session.Layout().FieldPoint();
    for (int i = 0; i < app::kControlCount; ++i) {
        const auto id = static_cast<app::ControlId>(i);
        if (std::string_view(name) == app::ControlScriptName(id)) at = session.ControlCentre(id);
    }
    if (at) {
        const glm::vec2 page = gGame->OnPage(*at);
        char text[80];
        std::snprintf(text, sizeof text, "{\"x\":%.1f,\"y\":%.1f}", page.x, page.y);
        answer = text;
    }
    return answer.c_str();
}

}  // extern "C"

int main() {
    try {
        if (!Start()) return app::kBadInputStatus;
    } catch (const std::exception& e) {
        Fail(std::string(kName) + ": internal failure: " + e.what() + "\n");
        return 1;
    }
    emscripten_set_main_loop(
        [] {
            try {
                gGame->Frame();
            } catch (const std::exception& e) {
                emscripten_cancel_main_loop();
                Fail(std::string(kName) + ": internal failure: " + e.what() + "\n");
            }
        },
        0, false);
    return 0;
}
