/*
 * Opens a GLFW window with an OpenGL ES context, tracks the left mouse button in picture pixels,
 * and paces frames. GLFW's callbacks find the object through the window's user pointer and write
 * straight into the pointer state while PollEvents runs, so input is read after that call.
 * SwapBuffers presents and then sleeps toward a running deadline. The window handle's deleter also
 * shuts GLFW down, so the library lives from Open until the window is destroyed.
 */
#include "platform/render/gl/window/window.hpp"

#include <cassert>
#include <chrono>
#include <thread>

#define GLFW_INCLUDE_NONE
#include <GLES3/gl3.h>
#include <GLFW/glfw3.h>

namespace engine {
namespace {

bool gWindowOpen = false;
// GLFW reports errors through a plain function with no user data, so the latest message waits here
// for Open to put into its reason.
std::string gLastGlfwError;

void OnGlfwError(int code, const char* description) {
    gLastGlfwError = "GLFW error " + std::to_string(code) + ": " + description;
}

GLFWwindow* CreateWithApi(const WindowConfig& config, int contextCreationApi) {
    // Hints outlast a creation call, so each attempt starts again from the defaults. Those already
    // ask for 8 alpha bits, which is why only depth is requested below.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, contextCreationApi);
    // Alpha and depth let the renderer draw straight on the window; a multisampled picture is
    // drawn off-screen and only copied here.
    glfwWindowHint(GLFW_DEPTH_BITS, config.depth ? 24 : 0);
    glfwWindowHint(GLFW_STENCIL_BITS, 0);
    glfwWindowHint(GLFW_SAMPLES, 0);
    glfwWindowHint(GLFW_VISIBLE, config.visible ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_RESIZABLE, config.resizable ? GLFW_TRUE : GLFW_FALSE);
    // On a scaled display the window may come out larger than the configured size, so sizes are
    // asked of GLFW later and not taken from the config.
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
    return glfwCreateWindow(config.width, config.height, config.title.c_str(), nullptr, nullptr);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowConfig& config, std::string& error) {
    assert(!gWindowOpen && "one window at a time");
    if (config.width <= 0 || config.height <= 0) {
        error = "window size must be positive, got " + std::to_string(config.width) + "x" +
                std::to_string(config.height);
        return nullptr;
    }
    // GLFW allows this before glfwInit, and it must come first for a failed initialisation to
    // leave its message.
    glfwSetErrorCallback(OnGlfwError);
    gLastGlfwError.clear();
    if (glfwInit() != GLFW_TRUE) {
        error = "cannot initialise GLFW (no display?): " + gLastGlfwError;
        return nullptr;
    }
    // The native API (GLX on X11) first; EGL serves where GLX offers no ES context.
    GLFWwindow* handle = CreateWithApi(config, GLFW_NATIVE_CONTEXT_API);
    // Copied before the EGL attempt can overwrite it, so the final error can give both reasons.
    std::string nativeError = gLastGlfwError;
    if (handle == nullptr) handle = CreateWithApi(config, GLFW_EGL_CONTEXT_API);
    if (handle == nullptr) {
        error = "cannot create an OpenGL ES 3.0 window: " + nativeError +
                "; with EGL: " + gLastGlfwError;
        // No Window exists yet whose deleter would do this.
        glfwTerminate();
        return nullptr;
    }
    // The swap interval applies to the current context, so the context is made current first.
    glfwMakeContextCurrent(handle);
    glfwSwapInterval(config.vsync ? 1 : 0);
    gWindowOpen = true;
    return std::unique_ptr<Window>(new Window(handle, config));
}

Window::Window(GLFWwindow* handle, const WindowConfig& config) : handle_(handle), config_(config) {
    // Set before the callbacks are registered, since they cast this pointer without checking it.
    glfwSetWindowUserPointer(handle, this);
    glfwSetMouseButtonCallback(handle, OnMouseButton);
    glfwSetCursorPosCallback(handle, OnCursorPos);
    glfwSetKeyCallback(handle, OnKey);
    double x = 0.0, y = 0.0;
    // The cursor callback fires only on movement, so the starting position is asked for here.
    glfwGetCursorPos(handle, &x, &y);
    UpdatePointerPosition(x, y);
    nextFrameTime_ = glfwGetTime();
}

// The window goes before the library that owns it, and the flag is cleared once both are gone, so
// Open may be called again.
void Window::GlfwWindowDeleter::operator()(GLFWwindow* handle) const {
    glfwDestroyWindow(handle);
    glfwTerminate();
    gWindowOpen = false;
}

Window::~Window() = default;

bool Window::ShouldClose() const {
    return glfwWindowShouldClose(handle_.get()) == GLFW_TRUE;
}

void Window::PollEvents() {
    // The flags are cleared before polling because the callbacks set them during glfwPollEvents. A
    // quick click handled in one poll leaves both set.
    pointer_.pressed = false;
    pointer_.released = false;
    glfwPollEvents();
}

void Window::SwapBuffers() {
    glfwSwapBuffers(handle_.get());
    if (config_.targetFps <= 0) return;
    const double frame = 1.0 / config_.targetFps;
    // The deadline advances by whole frames and not from the time of waking, so small oversleeps
    // do not add up. At 100 fps a deadline of 1.000 becomes 1.010: at 1.004 it sleeps 6 ms, at
    // 1.015 it goes on at once and keeps the schedule, and at 1.025 it restarts from there.
    nextFrameTime_ += frame;
    const double now = glfwGetTime();
    if (nextFrameTime_ < now - frame) {
        // Fell far behind (a hitch or a debugger): restart the cadence instead of racing.
        nextFrameTime_ = now;
        return;
    }
    if (nextFrameTime_ > now) {
        std::this_thread::sleep_for(std::chrono::duration<double>(nextFrameTime_ - now));
    }
}

bool Window::TakesPicture() const {
    GLint depth = 0, alpha = 0;
    // The bit counts are those of the bound framebuffer, so the window's own is bound first; it
    // stays bound afterwards.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    glGetIntegerv(GL_ALPHA_BITS, &alpha);
    return depth > 0 && alpha > 0;
}

glm::ivec2 Window::FramebufferSize() const {
    int width = 0, height = 0;
    glfwGetFramebufferSize(handle_.get(), &width, &height);
    return {width, height};
}

float Window::PixelRatio() const {
    int windowWidth = 0, windowHeight = 0;
    glfwGetWindowSize(handle_.get(), &windowWidth, &windowHeight);
    const glm::ivec2 framebuffer = FramebufferSize();
    // A minimised window can report a zero size, which must not be divided by.
    if (windowWidth <= 0 || framebuffer.x <= 0) return 1.0f;
    return static_cast<float>(framebuffer.x) / static_cast<float>(windowWidth);
}

double Window::Time() const {
    return glfwGetTime();
}

// Both sizes are read anew on each call, so the mapping follows a resize or a move to a screen
// with another scale.
void Window::UpdatePointerPosition(double cursorX, double cursorY) {
    int windowWidth = 0, windowHeight = 0;
    glfwGetWindowSize(handle_.get(), &windowWidth, &windowHeight);
    const glm::ivec2 framebuffer = FramebufferSize();
    pointer_.position =
        PictureRect::Fit(framebuffer.x, framebuffer.y)
            .FromCursor({cursorX, cursorY}, {windowWidth, windowHeight}, framebuffer);
}

void Window::OnMouseButton(GLFWwindow* handle, int button, int action, int) {
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    auto* self = static_cast<Window*>(glfwGetWindowUserPointer(handle));
    double x = 0.0, y = 0.0;
    // The button event carries no position, so the cursor is read here to place the press or
    // release where it happened.
    glfwGetCursorPos(handle, &x, &y);
    self->UpdatePointerPosition(x, y);
    if (action == GLFW_PRESS) {
        self->pointer_.down = true;
        self->pointer_.pressed = true;
    } else if (action == GLFW_RELEASE) {
        self->pointer_.down = false;
        self->pointer_.released = true;
    }
}

void Window::OnCursorPos(GLFWwindow* handle, double x, double y) {
    static_cast<Window*>(glfwGetWindowUserPointer(handle))->UpdatePointerPosition(x, y);
}

void Window::OnKey(GLFWwindow* handle, int key, int, int action, int) {
    // Only raises the close flag; the window stays open until its owner sees ShouldClose and
    // destroys it.
    if (key == GLFW_KEY_ESCAPE && action == GLFW_PRESS) glfwSetWindowShouldClose(handle, GLFW_TRUE);
}

}  // namespace engine
