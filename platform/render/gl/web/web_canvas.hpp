#pragma once
// The browser's window backend: a WebGL 2 context (OpenGL ES 3.0 to the renderer) on the page's
// canvas, and the mouse and every finger on it. Built by the browser build only.
//
// Events arrive between frames; PollEvents hands over what came since its previous call, so a
// frame reads them as it would read a polled window's.

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/gl/window_pointer.hpp"
#include "platform/render/safe_insets.hpp"

namespace engine {

struct WebCanvasConfig {
    std::string selector = "#canvas";
    // The drawing buffer is the canvas's size on the page times the device's pixel ratio, at
    // most this: a 3x phone's text is sharp at its own ratio (the page lowers it where the frames
    // come too slowly, app/run/pixel_ratio_chooser.hpp).
    double maxPixelRatio = 3.0;
};

struct WindowFinger {
    int id = 0;  // the browser's touch identifier, stable while the finger is down
    WindowPointer pointer;
};

class WebCanvas {
public:
    // nullptr with a reason in `error` when the page offers no WebGL 2.
    static std::unique_ptr<WebCanvas> Open(const WebCanvasConfig& config, std::string& error);
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // Sizes the drawing buffer to the canvas as the page lays it out, and takes the input that
    // arrived since the previous call.
    void PollEvents();

    glm::ivec2 FramebufferSize() const { return framebuffer_; }
    // Drawing-buffer pixels a CSS pixel, as the buffer is sized now.
    float PixelRatio() const;
    // The most of them from the next poll on (the device's own ratio is never exceeded).
    void SetMaxPixelRatio(double ratio) { config_.maxPixelRatio = ratio; }
    // The page's safe area (`env(safe-area-inset-*)`, CSS pixels), as the last poll read it.
    const SafeInsets& Insets() const { return insets_; }
    // The drawing buffer has depth and alpha, so the picture may be drawn straight on it (a
    // context the page made otherwise has neither, and the picture is drawn off-screen).
    bool TakesPicture() const { return takesPicture_; }
    // The renderer's own name: the page's WebGL masks it, the debug extension tells it when the
    // browser offers that; the masked one otherwise.
    static std::string RendererName();
    const WindowPointer& Pointer() const { return mouse_; }
    // Every finger down now or lifted since the previous poll, in the order they went down.
    const std::vector<WindowFinger>& Fingers() const { return fingers_; }
    bool Hidden() const { return hidden_; }
    // A point of the picture (pixels, origin bottom left) on the page: CSS pixels from the
    // canvas's top left corner.
    glm::vec2 PageFromPicture(glm::vec2 picture) const;
    double Time() const;  // seconds

private:
    explicit WebCanvas(const WebCanvasConfig& config, int context);
    glm::vec2 ToPicture(double cssX, double cssY) const;

    struct Callbacks;

    WebCanvasConfig config_;
    int context_ = 0;
    glm::ivec2 framebuffer_{0, 0};
    glm::dvec2 cssSize_{0, 0};
    SafeInsets insets_;
    // What the events wrote since the previous poll, and what that poll handed over.
    WindowPointer pendingMouse_;
    std::vector<WindowFinger> pendingFingers_;
    WindowPointer mouse_;
    std::vector<WindowFinger> fingers_;
    bool hidden_ = false;
    bool takesPicture_ = false;
};

}  // namespace engine
