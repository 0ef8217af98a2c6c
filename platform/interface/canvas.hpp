#pragma once
// Module interface (platform/interface/): canvases, interface rectangles, images, labels, buttons,
// fade groups, the immediate interface and the event system that routes the pointer to them. May
// include: every other module of platform/ (it is the top one).
//
// Root of an interface: a screen-space overlay laid out in reference pixels.
//
// World coordinates of everything under a canvas are screen pixels (origin bottom left): the
// canvas keeps its transform at the corner of the interface area with a uniform scale equal to
// the scale factor, so children's local units are reference pixels. A canvas is meant to be a
// top-level object.
//
// The interface area is the part of the screen canvases lay out in (the column inside the safe
// area, platform/interface/screen_layout.hpp); the whole screen unless one is set.
//
// Scale factor: the reference resolution (1080 x 1920) is matched to the interface area by
// width, by height, or between the two (geometric blend). The default matches height.
//
// Several canvases draw in ascending sort order; equal ones in scene order.
//
// A world-space canvas instead keeps the transform it is given, anywhere in the scene (a bar
// over a warrior): its rectangle, of the size set, is centred on its origin, its children are
// laid out in its local units, and it is drawn facing the screen at the point its origin
// projects to, under every screen-space canvas. World-space canvases take no input.

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>

#include "platform/core/component.hpp"
#include "platform/interface/rect.hpp"

namespace engine {

class Camera;

enum class CanvasSpace { Screen, World };

class Canvas : public ComponentOf<Canvas> {
public:
    std::uint8_t InterfaceParts() const override;  // in interface_part.cpp
    static constexpr glm::vec2 kReferenceResolution{1080, 1920};

    explicit Canvas(CanvasSpace space = CanvasSpace::Screen) : space_(space) {}

    // False, changing nothing, unless both sides are positive and finite.
    bool SetReferenceResolution(glm::vec2 r);
    // 0 matches width, 1 matches height; clamped to [0, 1].
    void SetMatchWidthOrHeight(float m);
    // The size of the scene's screen, pixels (every canvas of a scene shares its one screen).
    static glm::vec2 ScreenSize(const Scene& scene);
    // The area of the scene's screen now in use; it holds for the screen size it was set with,
    // and a different screen size (set without a new area) gets the whole screen. An area with
    // no width or height is ignored.
    static void SetInterfaceArea(Scene& scene, const Rect& area);
    static Rect InterfaceArea(const Scene& scene);
    int SortOrder() const { return sortOrder_; }

    CanvasSpace Space() const { return space_; }

    // A world-space canvas's rectangle in its local units. False, changing nothing, unless both
    // sides are positive and finite.
    bool SetWorldSize(glm::vec2 size);
    // Screen pixels from a world point of a world-space canvas as `camera` sees it, the canvas
    // turned to face the screen; nullopt when its origin is not in front of the camera.
    std::optional<glm::mat4> WorldToScreenPixels(const Camera& camera) const;

    float ScaleFactor() const;
    // The canvas rectangle in its local space: from the origin, the interface area in reference
    // pixels.
    Rect LocalRect() const;

    // Puts the transform in place for the current settings and screen size. Anchored elements
    // keep their anchored positions when the canvas changes size. An empty screen keeps the last
    // layout. Called by the event system (frame step 1) and the drawing pass, so a new screen
    // size takes effect at the next of those; cheap when nothing changed.
    void Refresh();

    void OnCreate() override { Refresh(); }
    void OnShown() override;
    void OnHidden() override;

private:
    friend class EventSystem;
    // Which entry of the event system's list stands for this canvas while it is shown; 0 when
    // none. Never copied: a clone is registered on its own.
    struct Registration {
        uint64_t serial = 0;
        Registration() = default;
        Registration(const Registration&) {}
        Registration& operator=(const Registration&) { return *this; }
    };
    Registration registration_;
    glm::vec2 reference_ = kReferenceResolution;
    float match_ = 1.0f;
    int sortOrder_ = 0;
    CanvasSpace space_ = CanvasSpace::Screen;
    glm::vec2 worldSize_{100, 20};
    // What Refresh last applied; LocalRect answers from it so layout never sees an empty screen.
    glm::vec2 appliedSize_ = kReferenceResolution;
    float appliedScale_ = 1.0f;
};

}  // namespace engine
