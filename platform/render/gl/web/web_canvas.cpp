/*
 * Runs the browser canvas as a window: it creates the WebGL 2 context, collects mouse and touch
 * events, and hands them to the frame loop. The html5 callbacks write only to the pending state,
 * converting each position to picture pixels as it arrives. PollEvents then refreshes the canvas
 * size and safe area, copies the pending input to what the accessors return, and clears the
 * one-frame flags. Open polls once itself, so sizes are known before the first frame. The object's
 * address is registered with the callbacks, so they are removed before it dies.
 */
#include "platform/render/gl/web/web_canvas.hpp"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

#include "platform/render/picture_rect.hpp"

namespace engine {
namespace {

// Set once a context exists and cleared by the destructor, so a second Open fails while the first
// canvas lives, and a failed Open can be tried again.
bool gCanvasOpen = false;

// clang-format off
// The safe area as CSS gives it, read from a hidden element padded by it (CSS offers no other
// way to read env()). Four floats: left, top, right, bottom.
EM_JS(void, ReadSafeInsets, (float* out), {
    var probe = Module.safeAreaProbe;
    if (!probe) {
        // Made on the first call and kept on Module, so later polls only read its computed style.
        // That style follows the insets when the device is rotated.
        probe = document.createElement("div");
        probe.setAttribute("aria-hidden", "true");
        probe.style.cssText = "position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;" +
            "pointer-events:none;padding:env(safe-area-inset-top,0px) env(safe-area-inset-right,0px) " +
            "env(safe-area-inset-bottom,0px) env(safe-area-inset-left,0px)";
        document.body.appendChild(probe);
        Module.safeAreaProbe = probe;
    }
    var style = getComputedStyle(probe);
    HEAPF32[(out >> 2) + 0] = parseFloat(style.paddingLeft) || 0;
    HEAPF32[(out >> 2) + 1] = parseFloat(style.paddingTop) || 0;
    HEAPF32[(out >> 2) + 2] = parseFloat(style.paddingRight) || 0;
    HEAPF32[(out >> 2) + 3] = parseFloat(style.paddingBottom) || 0;
});

// The unmasked renderer name of the current context, or the masked one, into `out`.
EM_JS(void, UnmaskedRendererName, (char* out, int size), {
    var name = "";
    if (typeof GLctx !== "undefined" && GLctx) {
        // Null where the browser does not offer the extension. The masked name is then read below,
        // as it is when the unmasked one comes back empty.
        var info = GLctx.getExtension("WEBGL_debug_renderer_info");
        name = info ? GLctx.getParameter(info.UNMASKED_RENDERER_WEBGL) : "";
        if (!name) name = GLctx.getParameter(GLctx.RENDERER) || "";
    }
    stringToUTF8(String(name), out, size);
});
// clang-format on

}  // namespace

// The html5 callbacks, with the canvas as their user data. Returning true keeps the browser
// from acting on the event too: no scrolling, zooming or mouse events made up from touches.
struct WebCanvas::Callbacks {
    static EM_BOOL Touch(int type, const EmscriptenTouchEvent* event, void* data) {
        auto& self = *static_cast<WebCanvas*>(data);
        for (int i = 0; i < event->numTouches; ++i) {
            const EmscriptenTouchPoint& t = event->touches[i];
            // The event also lists fingers that rest unchanged on the screen; they keep the state
            // they have.
            if (!t.isChanged) continue;
            auto it = std::find_if(self.pendingFingers_.begin(), self.pendingFingers_.end(),
                                   [&](const WindowFinger& f) { return f.id == t.identifier; });
            if (it == self.pendingFingers_.end()) {
                // An unknown finger is taken up only by its start. A move or end without one, such
                // as for a touch already dropped, must not create an entry.
                if (type != EMSCRIPTEN_EVENT_TOUCHSTART) continue;
                self.pendingFingers_.push_back({static_cast<int>(t.identifier), {}});
                it = self.pendingFingers_.end() - 1;
            }
            WindowPointer& p = it->pointer;
            p.position = self.ToPicture(t.targetX, t.targetY);
            if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
                p.down = true;
                p.pressed = true;
            } else if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
                // The entry stays until the next poll, so a tap that starts and ends between two
                // polls arrives as pressed and released with down false.
                p.down = false;
                p.released = true;
            }
        }
        return EM_TRUE;
    }

    static EM_BOOL Mouse(int type, const EmscriptenMouseEvent* event, void* data) {
        auto& self = *static_cast<WebCanvas*>(data);
        WindowPointer& p = self.pendingMouse_;
        p.position = self.ToPicture(event->targetX, event->targetY);
        if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && event->button == 0) {
            p.down = true;
            p.pressed = true;
        } else if ((type == EMSCRIPTEN_EVENT_MOUSEUP && event->button == 0) ||
                   (type == EMSCRIPTEN_EVENT_MOUSELEAVE && p.down)) {
            // The button may come up outside the canvas, where no mouseup reaches it, so leaving
            // while pressed counts as the release. Without this the pointer would stay down.
            p.down = false;
            p.released = true;
        }
        return EM_TRUE;
    }

    static EM_BOOL Visibility(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
        // Only records the state; there is no browser action to hold back, hence the false.
        static_cast<WebCanvas*>(data)->hidden_ = event->hidden != 0;
        return EM_FALSE;
    }
};

std::unique_ptr<WebCanvas> WebCanvas::Open(const WebCanvasConfig& config, std::string& error) {
    if (gCanvasOpen) {
        error = "the canvas is already open";
        return nullptr;
    }
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // The renderer draws the picture straight on the canvas: it tests depth, gathers shadow
    // coverage in alpha, and leaves the picture opaque. The page may have made the context
    // already, with these (web/page/index.html): then it is the one returned.
    attributes.alpha = EM_TRUE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(config.selector.c_str(), &attributes);
    // Valid handles are positive; zero or a negative result code means that no context was made.
    if (context <= 0) {
        error = "this browser offers no WebGL 2 on " + config.selector + " (error " +
                std::to_string(context) + ")";
        return nullptr;
    }
    emscripten_webgl_make_context_current(context);
    gCanvasOpen = true;
    std::unique_ptr<WebCanvas> canvas(new WebCanvas(config, static_cast<int>(context)));
    EmscriptenWebGLContextAttributes got;
    // The attributes are a request, and a context that already existed keeps its own, so depth and
    // alpha are read back from what was really given.
    canvas->takesPicture_ =
        emscripten_webgl_get_context_attributes(context, &got) == EMSCRIPTEN_RESULT_SUCCESS &&
        got.alpha && got.depth;
    canvas->PollEvents();
    return canvas;
}

// Registers this object as the callbacks' user data, so it must stay at one address: Open puts it
// on the heap and copying is deleted.
WebCanvas::WebCanvas(const WebCanvasConfig& config, int context)
    : config_(config), context_(context) {
    const char* target = config_.selector.c_str();
    emscripten_set_touchstart_callback(target, this, EM_FALSE, Callbacks::Touch);
    emscripten_set_touchmove_callback(target, this, EM_FALSE, Callbacks::Touch);
    emscripten_set_touchend_callback(target, this, EM_FALSE, Callbacks::Touch);
    emscripten_set_touchcancel_callback(target, this, EM_FALSE, Callbacks::Touch);
    emscripten_set_mousedown_callback(target, this, EM_FALSE, Callbacks::Mouse);
    emscripten_set_mouseup_callback(target, this, EM_FALSE, Callbacks::Mouse);
    emscripten_set_mousemove_callback(target, this, EM_FALSE, Callbacks::Mouse);
    emscripten_set_mouseleave_callback(target, this, EM_FALSE, Callbacks::Mouse);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, Callbacks::Visibility);
    // The callback reports only changes, so a page that is already hidden at the start has to be
    // asked about once.
    EmscriptenVisibilityChangeEvent visibility;
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS)
        hidden_ = visibility.hidden != 0;
}

// The callbacks go first because they hold a pointer to this object. The flag is cleared last,
// when the context is gone and Open may make another.
WebCanvas::~WebCanvas() {
    const char* target = config_.selector.c_str();
    emscripten_set_touchstart_callback(target, nullptr, EM_FALSE, nullptr);
    emscripten_set_touchmove_callback(target, nullptr, EM_FALSE, nullptr);
    emscripten_set_touchend_callback(target, nullptr, EM_FALSE, nullptr);
    emscripten_set_touchcancel_callback(target, nullptr, EM_FALSE, nullptr);
    emscripten_set_mousedown_callback(target, nullptr, EM_FALSE, nullptr);
    emscripten_set_mouseup_callback(target, nullptr, EM_FALSE, nullptr);
    emscripten_set_mousemove_callback(target, nullptr, EM_FALSE, nullptr);
    emscripten_set_mouseleave_callback(target, nullptr, EM_FALSE, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    emscripten_webgl_destroy_context(context_);
    gCanvasOpen = false;
}

void WebCanvas::PollEvents() {
    double width = 0, height = 0;
    emscripten_get_element_css_size(config_.selector.c_str(), &width, &height);
    // The device's ratio, capped. A canvas 390 CSS pixels wide on a 3x screen gets 1170 pixels, or
    // 780 with the cap at 2. Adding 0.5 before the cast rounds to the nearest pixel.
    const double ratio = std::min(emscripten_get_device_pixel_ratio(), config_.maxPixelRatio);
    const glm::ivec2 size{static_cast<int>(width * ratio + 0.5),
                          static_cast<int>(height * ratio + 0.5)};
    // Setting a canvas's size clears its drawing buffer, even to the same value, so it is done
    // only on a change.
    if (size != framebuffer_) {
        emscripten_set_canvas_element_size(config_.selector.c_str(), size.x, size.y);
        framebuffer_ = size;
    }
    cssSize_ = {width, height};
    float insets[4] = {0, 0, 0, 0};
    ReadSafeInsets(insets);
    insets_ = {insets[0], insets[1], insets[2], insets[3]};

    // The position and down carry over to the next frame, while pressed and released are cleared
    // so that each is reported by one poll.
    mouse_ = pendingMouse_;
    pendingMouse_.pressed = false;
    pendingMouse_.released = false;
    fingers_ = pendingFingers_;
    // Lifted fingers are dropped only after the copy above, so the frame sees their release once
    // and the next poll no longer lists them.
    std::erase_if(pendingFingers_, [](const WindowFinger& f) { return !f.pointer.down; });
    for (WindowFinger& f : pendingFingers_) f.pointer.pressed = f.pointer.released = false;
}

float WebCanvas::PixelRatio() const {
    // Without a laid-out width there is nothing to divide by, so 1 stands in.
    if (cssSize_.x <= 0 || framebuffer_.x <= 0) return 1.0f;
    return static_cast<float>(framebuffer_.x / cssSize_.x);
}

std::string WebCanvas::RendererName() {
    // A longer name is cut to fit, with the last byte kept for the terminator.
    char name[256] = {};
    UnmaskedRendererName(name, sizeof name);
    return name;
}

double WebCanvas::Time() const {
    return emscripten_get_now() / 1000.0;
}

// Uses the sizes of the last poll, so an event that follows a page resize is still mapped by the
// old layout until the next poll.
glm::vec2 WebCanvas::ToPicture(double cssX, double cssY) const {
    return PictureRect::Fit(framebuffer_.x, framebuffer_.y)
        .FromCursor({cssX, cssY},
                    {static_cast<int>(cssSize_.x + 0.5), static_cast<int>(cssSize_.y + 0.5)},
                    framebuffer_);
}

// Undoes ToPicture: adds the picture's offset in the buffer, flips y to count from the top, then
// scales to CSS pixels. With a 780x1560 buffer on a 390x780 canvas and no offset, (100, 200)
// becomes pixel (100, 1360) and then (50, 680).
glm::vec2 WebCanvas::PageFromPicture(glm::vec2 picture) const {
    if (framebuffer_.x <= 0 || framebuffer_.y <= 0) return {0, 0};
    const PictureRect rect = PictureRect::Fit(framebuffer_.x, framebuffer_.y);
    const glm::dvec2 pixel{picture.x + static_cast<float>(rect.x),
                           static_cast<double>(framebuffer_.y) - picture.y - rect.y};
    return glm::vec2(pixel * cssSize_ / glm::dvec2(framebuffer_));
}

}  // namespace engine
