#pragma once
// The game drawn, the same in the window and on the page: the session, the renderer and the
// frame's render list, one frame at a time. The platform polls its input, sizes the framebuffer
// and presents; this steps, lists and draws, and times a measuring frame under the one rule of
// app/run/bench_stats.hpp.

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "app/assembly/game_session.hpp"
#include "app/run/bench_stats.hpp"
#include "app/run/view_flags.hpp"
#include "platform/render/gl/gl_renderer.hpp"
#include "platform/render/render_list.hpp"

namespace app {

// What the platform tells of where the game is drawn.
struct ViewDisplay {
    // The GL renderer's real name, as the platform reads it (the page's WebGL masks it).
    std::string rendererName;
    // The framebuffer has depth and alpha, so the picture may be drawn straight on it.
    bool takesPicture = false;
};

class ViewGame {
public:
    // Starts the renderer on the current GL context for `display`, then the game (Start below).
    // nullptr with the reason in `error` when the renderer cannot start.
    static std::unique_ptr<ViewGame> Start(
        ViewRun& run, const BenchBuilders& builders, const ViewDisplay& display,
        std::ostream& notes, std::string& error,
        const std::function<void(engine::Scene& scene)>& devices = {});
    // How the renderer for `flags` on `display` draws, for a platform that makes it itself (in
    // steps) before Start below: a software rasteriser without multisampling unless --samples
    // says.
    static engine::GlRendererConfig Rendering(const ViewFlags& flags, const ViewDisplay& display);
    // The session of `run` drawn by `renderer`, with sound where there is a device (else a note
    // to `notes`) and the platform's own `devices` (set on the scene before it starts), and the
    // measuring crowd or battle the flags ask for.
    static std::unique_ptr<ViewGame> Start(
        std::unique_ptr<engine::GlRenderer> renderer, ViewRun& run, const BenchBuilders& builders,
        const ViewDisplay& display, std::ostream& notes,
        const std::function<void(engine::Scene& scene)>& devices = {});

    GameSession& Session() { return *session_; }
    const GameSession& Session() const { return *session_; }
    // Warriors the measuring crowd or battle put on the field.
    int BenchWarriors() const { return benchWarriors_; }

    // Lists the current frame and draws it into a framebuffer of that size.
    void Draw(glm::ivec2 framebuffer);
    // Steps the game by the session's fixed step, lists and draws it, and waits until the GPU
    // has drawn it; milliseconds of each stage.
    FrameStages TimedFrame(glm::ivec2 framebuffer);
    // The step of a played frame `real` seconds after the previous one: the run's fixed step
    // when it has one, else the real time, at most kMaxFrameStep. Shows `real` as the pace.
    float PlayedStep(double real);

    // The game's screen as fitted to the framebuffer, in interface reference pixels.
    glm::ivec2 ScreenSize() const;
    // The picture inside the framebuffer, in pixels.
    glm::vec2 PictureSize() const;
    std::optional<std::string> Screenshot(const std::string& file);
    // What the last frame drew, for the bench's report.
    BenchScene Drawn(glm::ivec2 framebuffer) const;

private:
    ViewGame(std::unique_ptr<engine::GlRenderer> renderer, std::unique_ptr<GameSession> session,
             float fixedStep, std::string rendererName);

    std::unique_ptr<engine::GlRenderer> renderer_;
    std::unique_ptr<GameSession> session_;
    float fixedStep_;  // 0: played frames step by the real time
    std::string rendererName_;
    engine::RenderList list_;
    int benchWarriors_ = 0;
};

}  // namespace app
