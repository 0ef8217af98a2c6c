#pragma once
// The scene's interface input: turns presses and releases into button clicks and answers
// whether a pointer is over the interface.
//
// Pointers are the mouse (id -1, the primary pointer, tracked even when not held) and each touch
// by finger id. In frame step 1 every shown canvas is refreshed; when a pointer went down or up
// or a finger is on the screen, the elements that take input are gathered in draw order and each
// pointer is matched with the topmost one under it. A press and a release over the same
// clickable button make one click, raised on release; a button clicks at most once per frame
// however many pointers released over it.
//
// What is under a pointer is recorded at that step; the queries below answer from it, checking
// that the element still takes input. For a mouse that only moved or stood still, the gathering
// waits for the first query (most frames have none), which answers from the interface as it
// stands then.

#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/ref.hpp"
#include "platform/interface/rect.hpp"

namespace engine {

class Button;
class Canvas;
class Component;
class ImmediateGui;
class Input;
class InterfaceRect;
class Scene;
class Transform;

class EventSystem {
public:
    static constexpr int kMouse = -1;

    explicit EventSystem(Scene& scene);
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;
    ~EventSystem();

    void ProcessInput(const Input& input);
    // Whether that pointer is over an active element that takes input under fade groups that
    // block input. False for a finger that is not down.
    bool IsPointerOverInterface(int pointerId = kMouse);
    // That element (an image or label, or a button taking input through its rect); may be absent.
    Component* ElementUnder(int pointerId = kMouse);

    // Canvases register themselves while shown.
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    // Shown screen-space canvases in draw order: ascending sort order, then scene order.
    const std::vector<Canvas*>& Canvases();
    // Shown world-space canvases, in the order they were shown. They take no input, so they are
    // kept apart from the screen's: a crowd of them costs the input pass nothing.
    const std::vector<Canvas*>& WorldCanvases();

    // Labels drawn by code during the interface pass.
    ImmediateGui& Gui() { return *gui_; }

private:
    struct Target {
        const Transform* transform;
        Rect local;   // the element's rect in its local space
        Rect bounds;  // on screen: a cheap first test
        Component* element;
        Button* button;  // may be absent
        bool clickable;
    };
    struct Pointer {
        int id = kMouse;
        glm::vec2 position{0, 0};
        Ref<Component> over;
        bool overStale = false;  // over is worked out when asked
        Ref<Button> pressed;
        bool seen = false;
    };

    void RefreshCanvases();
    void CollectTargets();
    const Target* HitAt(glm::vec2 point) const;
    void Track(Pointer& pointer, glm::vec2 position, bool wentDown, bool wentUp);
    Pointer* FindPointer(int id);

    // The shown canvases in the order they were shown. Hiding one leaves its entry in place,
    // no longer matching the canvas's registration; such entries are swept out once they are
    // half of the list, so a crowd of warriors' bars each shown and hidden costs no search.
    struct Registered {
        Ref<Canvas> canvas;
        uint64_t serial;
        Canvas* Live() const;  // null when hidden since, or gone
    };
    struct CanvasList {
        std::vector<Registered> entries;
        size_t stale = 0;
    };
    CanvasList& ListOf(const Canvas& canvas);

    Scene* scene_;
    CanvasList canvases_;
    std::vector<Canvas*> ordered_;
    CanvasList worldCanvases_;
    std::vector<Canvas*> shownWorld_;
    uint64_t nextSerial_ = 1;
    std::vector<Target> targets_;    // draw order: the last is on top
    bool targetsFresh_ = false;      // gathered since the last input step
    std::vector<Pointer> pointers_;  // [0] is the mouse
    std::vector<Ref<Button>> clicks_;
    std::vector<Ref<Button>> refusals_;  // pressed while shown but not interactable
    std::unique_ptr<ImmediateGui> gui_;
};

}  // namespace engine
