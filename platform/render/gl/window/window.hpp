#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/gl/window_pointer.hpp"
#include "platform/render/picture_rect.hpp"

struct GLFWwindow;

namespace engine {

struct WindowConfig {
    std::string title = "Crowdforge";
    int width = 540;  // window units; the framebuffer may be larger on high-DPI screens
    int height = 960;
    bool visible = true;
    bool resizable = true;
    bool vsync = true;
    // Frames per second SwapBuffers paces to when vsync is off or not honoured; 0 = no pacing.
    int targetFps = 60;
    // Depth on the window's own framebuffer, for a renderer that draws the picture straight on
    // it (GlRendererConfig::straightOnFramebuffer); one drawing off-screen needs none.
    bool depth = false;
};

// A GLFW window with an OpenGL ES 3.0 context current on the calling thread. One at a time.
class Window {
public:
    // nullptr with a reason in `error` when no window or context can be had.
    static std::unique_ptr<Window> Open(const WindowConfig& config, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool ShouldClose() const;
    // Call once per frame before reading input.
    void PollEvents();
    // Presents the frame, then waits out the rest of the frame time at the target rate.
    void SwapBuffers();
    // Frames per second SwapBuffers paces to from now on; 0 = no pacing.
    void SetTargetFps(int fps) { config_.targetFps = fps > 0 ? fps : 0; }

    // The framebuffer has the depth and alpha the renderer needs to draw straight on it (asked
    // for with WindowConfig::depth; the display may still offer less).
    bool TakesPicture() const;
    glm::ivec2 FramebufferSize() const;
    // Framebuffer pixels a window unit (2 on a high-DPI screen); 1 while minimised.
    float PixelRatio() const;
    PictureRect Picture() const {
        return PictureRect::Fit(FramebufferSize().x, FramebufferSize().y);
    }
    // The primary pointer: the left mouse button.
    const WindowPointer& Pointer() const { return pointer_; }
    double Time() const;  // seconds since Open

private:
    Window(GLFWwindow* handle, const WindowConfig& config);
    void UpdatePointerPosition(double cursorX, double cursorY);

    static void OnMouseButton(GLFWwindow* handle, int button, int action, int mods);
    static void OnCursorPos(GLFWwindow* handle, double x, double y);
    static void OnKey(GLFWwindow* handle, int key, int scancode, int action, int mods);

    struct GlfwWindowDeleter {
        void operator()(GLFWwindow* handle) const;
    };
    std::unique_ptr<GLFWwindow, GlfwWindowDeleter> handle_;
    WindowConfig config_;
    WindowPointer pointer_;
    double nextFrameTime_ = 0.0;
};

}  // namespace engine
