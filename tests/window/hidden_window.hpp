#pragma once
// The hidden window a window suite draws in (GLFW allows one window at a time here): opened once
// in the suite's SetUpTestSuite, it tells a machine without a display (skip the suite) from a
// display that opened no window (fail it, with the reason).

#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/render/gl/gl_renderer.hpp"
#include "platform/render/gl/window/window.hpp"

namespace engine::test {

struct HiddenWindow {
    std::unique_ptr<Window> window;
    std::string problem;  // why there is no window, or a problem found after it opened
    bool skip = false;    // no display at all

    // `depth`: a depth buffer on the window's own framebuffer, for drawing straight on it.
    static HiddenWindow Open(bool depth = false) {
        HiddenWindow opened;
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0') {
            opened.problem = "no X display (DISPLAY unset) and none could be started";
            opened.skip = true;
            return opened;
        }
        WindowConfig config;
        config.visible = false;
        config.vsync = false;
        config.targetFps = 0;
        config.depth = depth;
        std::string error;
        opened.window = Window::Open(config, error);
        if (!opened.window)
            opened.problem =
                "display " + std::string(display) + " is set but no window opened: " + error;
        return opened;
    }
};

// A suite that draws with one renderer of the default settings in the hidden window.
class RendererSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        window_ = HiddenWindow::Open();
        if (!window_.window) return;
        std::string error;
        renderer_ = GlRenderer::Create({}, error);
        if (!renderer_) window_.problem = "renderer: " + error;
    }
    static void TearDownTestSuite() {
        renderer_.reset();
        window_ = {};
    }
    void SetUp() override {
        if (window_.skip) GTEST_SKIP() << window_.problem;
        ASSERT_TRUE(renderer_) << window_.problem;
    }

    static inline HiddenWindow window_;
    static inline std::unique_ptr<GlRenderer> renderer_;
};

}  // namespace engine::test
