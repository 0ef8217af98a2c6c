// crowdforge in the browser: the game on the page's canvas (web/page/index.html), played by touch
// or mouse. The address query carries the window's flags (app/run/view_flags.hpp, through
// app/run/query_args.hpp): ?seed=N replays a seed, ?script=TEXT plays a script first (its dumps
// go to the console), ?bench-warriors=N stands a crowd, and with ?bench-frames=N its frame times
// are measured and printed.
//
// The page learns what happens through Module.showMessage (bad input, no WebGL 2),
// Module.onFirstFrame and Module.onBench; crowdforge_snapshot, crowdforge_control and
// crowdforge_audio_state serve tests.
#include <emscripten/emscripten.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/run/pixel_ratio_chooser.hpp"
#include "app/run/query_args.hpp"
#include "app/run/run_setup.hpp"
#include "app/run/screen_fit.hpp"
#include "app/run/script_player.hpp"
#include "app/run/snapshot.hpp"
#include "app/run/touch_feed.hpp"
#include "app/run/view/bench_run.hpp"
#include "app/run/view/view_game.hpp"
#include "app/run/view_flags.hpp"
#include "platform/audio/openal/openal_backend.hpp"
#include "platform/haptics/haptics.hpp"
#include "platform/haptics/web/web_vibration.hpp"
#include "platform/render/gl/web/web_canvas.hpp"
#include "tools/bench_setup/bench_builders.hpp"

namespace {

constexpr const char* kName = "crowdforge";
// Wall time a browser frame gives a script at most (at least one of its frames): a long script
// plays over many browser frames, and the page answers and draws between them.
constexpr int kScriptMicrosecondsPerBrowserFrame = 8000;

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

void Fail(const std::string& message) {
    std::fprintf(stderr, "%s", message.c_str());
    ShowPageMessage(message.c_str());
}

// What only the page does around the drawn game: the canvas, touch, and a script or a
// measuring run played across browser frames.
class WebGame {
public:
    WebGame(std::unique_ptr<engine::WebCanvas> canvas, std::unique_ptr<app::ViewGame> game,
            const app::ViewRun& run)
        : canvas_(std::move(canvas)), game_(std::move(game)), script_(run.setup.script) {
        if (run.flags.benchFrames > 0) {
            bench_.emplace(run.flags.benchFrames);
        } else if (run.setup.hasScript) {
            scriptRun_.emplace(script_, game_->Session(), std::cout, faults_);
        }
    }

    app::GameSession& Session() { return game_->Session(); }

    // One animation frame of the browser; false once the page shows a message instead.
    bool Frame() {
        canvas_->PollEvents();
        // The screen takes the page's shape each frame: turning the phone resizes the canvas.
        // A script plays on the reference screen, as crowdforge-sim plays it, so its taps land
        // and its snapshots match on any phone (the picture is stretched meanwhile).
        if (!scriptRun_)
            app::FitScreen(Session().GetScene(), canvas_->FramebufferSize(), canvas_->PixelRatio(),
                           canvas_->Insets());
        const double now = canvas_->Time();
        if (canvas_->Hidden()) {
            // A hidden page stands still; the time away is no frame step when it comes back.
            last_ = now;
            return true;
        }
        if (bench_) {
            BenchFrame();
        } else if (scriptRun_) {
            if (!ScriptFrame(now)) return false;
        } else {
            PlayedFrame(now);
        }
        if (!drawnOnce_) {
            drawnOnce_ = true;
            ReportFirstFrame();
        }
        return true;
    }

    void StartClock() { last_ = canvas_->Time(); }

    // A point of the game's screen on the page, in CSS pixels.
    glm::vec2 OnPage(glm::vec2 screenPoint) const {
        const glm::vec2 screen(game_->ScreenSize());
        return canvas_->PageFromPicture(screenPoint * game_->PictureSize() / screen);
    }

private:
    void PlayedFrame(double now) {
        if (ratio_.Frame(now - last_)) canvas_->SetMaxPixelRatio(ratio_.MaxRatio());
        const float step = game_->PlayedStep(now - last_);
        last_ = now;
        fingers_.clear();
        for (const engine::WindowFinger& f : canvas_->Fingers()) {
            const engine::WindowPointer& p = f.pointer;
            fingers_.push_back({f.id, {p.position, p.down, p.pressed, p.released}});
        }
        const engine::WindowPointer& mouse = canvas_->Pointer();
        Session().SetPointer(feed_.Next(fingers_,
                                        {mouse.position, mouse.down, mouse.pressed, mouse.released},
                                        game_->PictureSize(), game_->ScreenSize()));
        Session().Frame(step);
        game_->Draw(canvas_->FramebufferSize());
    }

    // A share of the script with its fixed step, as crowdforge-sim plays it, then the state it
    // reached; play goes on from where it ends.
    bool ScriptFrame(double now) {
        game_->PlayedStep(now - last_);  // the page's pace, for the frame-rate overlay
        last_ = now;
        using Clock = std::chrono::steady_clock;
        const Clock::time_point until =
            Clock::now() + std::chrono::microseconds(kScriptMicrosecondsPerBrowserFrame);
        const bool over = scriptRun_->Play([until] { return Clock::now() < until; });
        std::cout.flush();
        if (over) {
            if (scriptRun_->Status() != 0) {
                Fail(std::string(kName) + ": the script stopped at " + faults_.str());
                return false;
            }
            std::fprintf(stderr, "%s", faults_.str().c_str());
            scriptRun_.reset();
        }
        game_->Draw(canvas_->FramebufferSize());
        return true;
    }

    // A measured frame; after the last, the report, and the crowd stays on screen, played.
    void BenchFrame() {
        const std::optional<std::string> report = bench_->Frame(*game_, canvas_->FramebufferSize());
        if (!report) return;
        std::printf("%s\n", report->c_str());
        ReportBench(report->c_str());
        bench_.reset();
        StartClock();
    }

    std::unique_ptr<engine::WebCanvas> canvas_;
    std::unique_ptr<app::ViewGame> game_;
    app::Script script_;
    std::ostringstream faults_;
    std::optional<app::ScriptRun> scriptRun_;
    std::optional<app::BenchRun> bench_;
    app::TouchFeed feed_;
    app::PixelRatioChooser ratio_;
    std::vector<app::FingerReport> fingers_;
    double last_ = 0;
    bool drawnOnce_ = false;
};

// Outlives main: the browser's main loop calls back after main has returned.
std::unique_ptr<WebGame> gGame;

// The start runs in browser tasks of its own (the address and the scene, the canvas, the
// renderer a few passes at a time, the game), so the page answers between them instead of freezing
// for the whole start. What the first ones made waits here for the next.
struct Starting {
    app::BenchBuilders builders = app::MeasuringBuilders();
    app::ViewRun run;
    std::unique_ptr<engine::WebCanvas> canvas;
    app::ViewDisplay display;
    std::optional<engine::GlRenderer::Making> renderer;
};
std::unique_ptr<Starting> gStarting;

// Runs one stage of the start; a fault ends it with the message on the page.
void Stage(bool (*stage)(), void (*next)(void*)) {
    try {
        if (!stage()) {
            gStarting.reset();
            return;
        }
    } catch (const std::exception& e) {
        gStarting.reset();
        Fail(std::string(kName) + ": internal failure: " + e.what() + "\n");
        return;
    }
    if (next) emscripten_async_call(next, nullptr, 0);
}

// Reads the address and loads what it names; false (with the message on the page) for bad input.
bool ReadAddress() {
    std::string error;
    const std::optional<app::QueryArgs> query =
        app::ParseQueryArgs(emscripten_run_script_string("location.search"), error);
    if (!query) {
        Fail(std::string(kName) + ": " + error + "\n");
        return false;
    }
    std::vector<const char*> argv{kName};
    for (const std::string& a : query->args) argv.push_back(a.c_str());
    std::istringstream scriptText(query->script.value_or(""));
    std::ostringstream out, err;
    gStarting = std::make_unique<Starting>();
    if (std::optional<int> status =
            app::PrepareViewRun(app::ViewHost::Page, static_cast<int>(argv.size()), argv.data(),
                                scriptText, out, err, gStarting->builders, gStarting->run)) {
        Fail(*status == 0 ? out.str() : err.str());
        return false;
    }
    return true;
}

bool OpenCanvas() {
    std::string error;
    gStarting->canvas = engine::WebCanvas::Open({}, error);
    if (!gStarting->canvas) {
        Fail(std::string(kName) + ": " + error + "\n");
        return false;
    }
    // The page's WebGL masks the renderer's name; the canvas tells the real one.
    gStarting->display = {engine::WebCanvas::RendererName(), gStarting->canvas->TakesPicture()};
    return true;
}

// One pass of the renderer a task.
bool MakeRenderer() {
    std::string error;
    Starting& start = *gStarting;
    if (!start.renderer)
        start.renderer.emplace(app::ViewGame::Rendering(start.run.flags, start.display));
    if (!start.renderer->Step(error)) {
        Fail(std::string(kName) + ": the renderer could not start: " + error + "\n");
        return false;
    }
    return true;
}

void PlayFrame() {
    try {
        if (!gGame->Frame()) emscripten_cancel_main_loop();
    } catch (const std::exception& e) {
        emscripten_cancel_main_loop();
        Fail(std::string(kName) + ": internal failure: " + e.what() + "\n");
    }
}

// The session drawn by the renderer, then the browser's frames.
bool StartGame() {
    // Without Web Audio the game plays on silently; the console says why.
    std::stringstream notes;
    // The page's own device: the phone's vibration, where the browser has it.
    auto devices = [](engine::Scene& scene) {
        scene.GetHaptics().SetBackend(std::make_unique<engine::WebVibration>());
    };
    Starting& start = *gStarting;
    std::unique_ptr<app::ViewGame> game = app::ViewGame::Start(
        start.renderer->Take(), start.run, start.builders, start.display, notes, devices);
    for (std::string line; std::getline(notes, line);)
        std::fprintf(stderr, "%s: %s\n", kName, line.c_str());
    gGame = std::make_unique<WebGame>(std::move(start.canvas), std::move(game), start.run);
    gStarting.reset();
    gGame->StartClock();
    emscripten_set_main_loop(PlayFrame, 0, false);
    return true;
}

// A task for each pass of the renderer, then the game's.
void RendererStep(void*) {
    Stage(MakeRenderer, [](void*) {
        if (gStarting->renderer->Done()) {
            Stage(StartGame, nullptr);
        } else {
            RendererStep(nullptr);
        }
    });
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
    Stage(ReadAddress, [](void*) { Stage(OpenCanvas, RendererStep); });
    return 0;
}
