/*
 * Turns a prepared run into a started session with a renderer, then steps and draws it. Draw and
 * TimedFrame fill the same render list, which the screenshot and the bench report read afterwards,
 * so both describe the last frame drawn. The renderer is given the framebuffer's size before the
 * list is built, because building asks it for the picture's size.
 */
#include "app/run/view/view_game.hpp"

#include <algorithm>
#include <chrono>
#include <ostream>
#include <utility>

#include "app/run/frame_builder.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/openal/openal_backend.hpp"
#include "platform/render/gl/gl_handle.hpp"

namespace app {
namespace {

// SkippedPasses makes bit i from the name at index i. The assert pins bits 0 and 5; the order
// between them has to be kept by hand.
static_assert(static_cast<unsigned>(engine::GlPass::Meshes) == 1u << 0 &&
                  static_cast<unsigned>(engine::GlPass::Picture) == 1u << 5,
              "kBenchPassNames follows the order of GlPass's bits");

// Reading one pixel waits until every command before it has been carried out: a flush (and the
// browser's finish(), which is one) returns before the GPU has drawn.
void WaitUntilDrawn() {
    unsigned char pixel[4];
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
}

}  // namespace

std::unique_ptr<ViewGame> ViewGame::Start(
    ViewRun& run, const BenchBuilders& builders, const ViewDisplay& display, std::ostream& notes,
    std::string& error, const std::function<void(engine::Scene& scene)>& devices) {
    std::unique_ptr<engine::GlRenderer> renderer =
        engine::GlRenderer::Create(Rendering(run.flags, display), error);
    if (!renderer) {
        error = "the renderer could not start: " + error;
        return nullptr;
    }
    // The run's data is moved out in the overload below, so a renderer that fails to start leaves
    // the run untouched.
    return Start(std::move(renderer), run, builders, display, notes, devices);
}

engine::GlRendererConfig ViewGame::Rendering(const ViewFlags& flags, const ViewDisplay& display) {
    engine::GlRendererConfig config;
    // The flag accepts 0 to 16, so a negative count means none was asked for: --samples 0 stays 0
    // on a hardware renderer, where leaving it out gives 4.
    config.samples = flags.samples >= 0
                         ? flags.samples
                         : (engine::GlRenderer::IsSoftwareRasteriser(display.rendererName) ? 0 : 4);
    config.skipped = SkippedPasses(flags.benchSkip);
    config.straightOnFramebuffer = display.takesPicture;
    return config;
}

std::unique_ptr<ViewGame> ViewGame::Start(
    std::unique_ptr<engine::GlRenderer> renderer, ViewRun& run, const BenchBuilders& builders,
    const ViewDisplay& display, std::ostream& notes,
    const std::function<void(engine::Scene& scene)>& devices) {
    const RunSetup& setup = run.setup;
    // Takes the scene data out of the run, so one ViewRun starts one game; its seed and step stay
    // readable through setup.
    auto session = std::make_unique<GameSession>(std::move(run.setup.data), setup.seed, setup.dt);
    // No sound device is no reason to stop: the game plays on silently.
    std::string soundFault;
    if (std::unique_ptr<engine::OpenAlBackend> sound = engine::OpenAlBackend::Open(soundFault))
        session->GetScene().GetAudio().SetBackend(std::move(sound));
    else
        notes << "playing without sound: " << soundFault << '\n';
    if (devices) devices(session->GetScene());
    session->Start();
    // The private constructor is out of make_unique's reach. The session has setup.dt either way;
    // 0 here makes PlayedStep follow the real time.
    std::unique_ptr<ViewGame> game(new ViewGame(std::move(renderer), std::move(session),
                                                setup.dtGiven ? setup.dt : 0.0f,
                                                display.rendererName));
    // A battle sets standsCrowd too, so it is tested first, or the crowd would be stood up
    // instead.
    if (run.flags.benchBattle > 0) {
        game->benchWarriors_ = builders.startBattle(*game->session_, run.flags.benchBattle);
    } else if (run.standsCrowd) {
        game->benchWarriors_ = builders.standCrowd(*game->session_, run.flags.benchWarriors);
    }
    return game;
}

ViewGame::ViewGame(std::unique_ptr<engine::GlRenderer> renderer,
                   std::unique_ptr<GameSession> session, float fixedStep, std::string rendererName)
    : renderer_(std::move(renderer)),
      session_(std::move(session)),
      fixedStep_(fixedStep),
      rendererName_(std::move(rendererName)) {}

void ViewGame::Draw(glm::ivec2 framebuffer) {
    renderer_->BeginFrame(framebuffer.x, framebuffer.y);
    FrameBuilder::Build(session_->GetScene(), session_->Data(), ScreenSize(), PictureSize(), list_);
    renderer_->Draw(list_);
}

// BeginFrame counts towards the second stage, listing. Clock readings of 0, 2, 3, 5 and 9 ms give
// stages of 2, 1, 2 and 4. The drawing calls mirror Draw, so change both together.
FrameStages ViewGame::TimedFrame(glm::ivec2 framebuffer) {
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double, std::milli>(b - a).count();
    };
    const Clock::time_point t0 = Clock::now();
    session_->Frame();
    const Clock::time_point t1 = Clock::now();
    renderer_->BeginFrame(framebuffer.x, framebuffer.y);
    FrameBuilder::Build(session_->GetScene(), session_->Data(), ScreenSize(), PictureSize(), list_);
    const Clock::time_point t2 = Clock::now();
    renderer_->Draw(list_);
    const Clock::time_point t3 = Clock::now();
    WaitUntilDrawn();
    const Clock::time_point t4 = Clock::now();
    return {ms(t0, t1), ms(t1, t2), ms(t2, t3), ms(t3, t4)};
}

// A gap of 2.5 s is recorded as a pace of 1 s, a negative one as 0.
float ViewGame::PlayedStep(double real) {
    const float seconds = static_cast<float>(std::clamp(real, 0.0, 1.0));
    // The real pace of drawn frames, for the frame-rate overlay (a fixed step says nothing of it).
    session_->GetScene().GetTime().SetWallDeltaTime(seconds);
    // The cap holds for real time alone; a fixed step is returned however long the frame took.
    return fixedStep_ > 0 ? fixedStep_ : std::min(seconds, kMaxFrameStep);
}

glm::ivec2 ViewGame::ScreenSize() const {
    return session_->GetScene().GetScreen().Size();
}

glm::vec2 ViewGame::PictureSize() const {
    const engine::PictureRect& picture = renderer_->Picture();
    return {picture.width, picture.height};
}

// A returned string is the reason for failure; nothing returned means the file was written.
// Drawing again does not step the game.
std::optional<std::string> ViewGame::Screenshot(const std::string& file) {
    // Drawn straight on the window, the picture is gone once presented: the last list again.
    if (renderer_->DrawsStraight()) renderer_->Draw(list_);
    std::string error;
    if (!renderer_->WritePng(file, error)) return error;
    return std::nullopt;
}

// Listed counts come from the render list, drawn counts from the renderer's statistics, so call it
// before another frame replaces them. The cpu figure is left to BenchRun.
BenchScene ViewGame::Drawn(glm::ivec2 framebuffer) const {
    BenchScene scene;
    scene.warriors = benchWarriors_;
    scene.framebuffer = framebuffer;
    scene.meshes = list_.meshes.size();
    scene.meshesDrawn = renderer_->Stats().meshesDrawn;
    scene.figures = list_.figures.size();
    scene.figuresDrawn = renderer_->Stats().figuresDrawn;
    scene.drawCalls = renderer_->Stats().meshDrawCalls;
    scene.triangles = renderer_->Stats().trianglesDrawn;
    scene.particles = list_.particles.size();
    scene.renderer = rendererName_;
    return scene;
}

}  // namespace app
