#pragma once
// A uniform grid over boxes, filed once and then asked, box by box, which of them a box overlaps
// (engine internal). It finds exactly the boxes Box2D's tree query would (the same overlap test),
// each once (in an order fixed by the boxes and the query); building it costs one pass over the
// boxes, so for many queries a step it is much cheaper than a tree query each.

#include <cstdint>
#include <vector>

#include <box2d/b2_collision.h>

namespace engine {

class BoxGrid {
public:
    // Files the boxes (a copy); queries name them by their index here.
    void Build(const std::vector<b2AABB>& boxes);

    // Calls visit(index) once for every filed box that overlaps `box`.
    template <typename Visit>
    void Query(const b2AABB& box, Visit&& visit) {
        for (uint32_t i : wide_)
            if (b2TestOverlap(boxes_[i], box)) visit(i);
        if (columns_ > 0 && rows_ > 0) {
            const Span q = SpanOf(box);
            for (int32_t y = q.y0; y <= q.y1; ++y) {
                for (int32_t x = q.x0; x <= q.x1; ++x) {
                    const auto cell = static_cast<size_t>(y) * columns_ + x;
                    for (uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
                        const uint32_t i = cellItems_[k];
                        // A box in several cells the query covers counts in the first of them.
                        const Span& s = spans_[i];
                        if ((x != q.x0 && x != s.x0) || (y != q.y0 && y != s.y0)) continue;
                        if (b2TestOverlap(boxes_[i], box)) visit(i);
                    }
                }
            }
        }
    }

private:
    struct Span {
        int32_t x0, y0, x1, y1;  // cells covered, inclusive
    };
    Span SpanOf(const b2AABB& box) const;
    int32_t Cell(float v, float origin, int32_t count) const;

    std::vector<b2AABB> boxes_;
    std::vector<Span> spans_;
    std::vector<uint32_t> wide_;  // boxes over too many cells: tested by every query
    std::vector<uint32_t> cellStart_, cellItems_;
    std::vector<uint32_t> fill_;  // Build's scratch
    b2Vec2 origin_{0, 0};
    float inverseCell_ = 1;
    int32_t columns_ = 0, rows_ = 0;
};

}  // namespace engine
