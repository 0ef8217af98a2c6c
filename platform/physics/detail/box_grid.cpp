#include "platform/physics/detail/box_grid.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

namespace {

// Cells per box at most, and a box over more than this many cells is tested by every query
// instead (a wall, the ground): both keep the grid's size in proportion to what it holds.
constexpr double kCellsPerBox = 4;
constexpr int64_t kWideCells = 64;

}  // namespace

int32_t BoxGrid::Cell(float v, float origin, int32_t count) const {
    // Clamped, so that boxes past the edges (and queries) still land in the outer cells; the
    // mapping stays monotonic, so two overlapping boxes always share a cell.
    const float c = std::floor((v - origin) * inverseCell_);
    if (!(c >= 0)) return 0;
    if (c >= static_cast<float>(count - 1)) return count - 1;
    return static_cast<int32_t>(c);
}

BoxGrid::Span BoxGrid::SpanOf(const b2AABB& box) const {
    return {Cell(box.lowerBound.x, origin_.x, columns_), Cell(box.lowerBound.y, origin_.y, rows_),
            Cell(box.upperBound.x, origin_.x, columns_), Cell(box.upperBound.y, origin_.y, rows_)};
}

void BoxGrid::Build(const std::vector<b2AABB>& boxes) {
    boxes_ = boxes;
    wide_.clear();
    spans_.resize(boxes_.size());
    columns_ = rows_ = 0;
    if (boxes_.empty()) return;

    // The cell is the boxes' mean size, grown while the grid would hold too many cells.
    b2AABB bounds = boxes_.front();
    double size = 0;
    for (const b2AABB& b : boxes_) {
        bounds.Combine(b);
        size += std::max(b.upperBound.x - b.lowerBound.x, b.upperBound.y - b.lowerBound.y);
    }
    const b2Vec2 extent = bounds.upperBound - bounds.lowerBound;
    if (!std::isfinite(extent.x) || !std::isfinite(extent.y)) {
        // Nothing to divide: every box is tested by every query.
        for (size_t i = 0; i < boxes_.size(); ++i) wide_.push_back(static_cast<uint32_t>(i));
        return;
    }
    double cell = std::max(size / static_cast<double>(boxes_.size()), 1e-3);
    const double most = kCellsPerBox * static_cast<double>(boxes_.size()) + 16;
    while ((std::floor(extent.x / cell) + 1) * (std::floor(extent.y / cell) + 1) > most) cell *= 2;
    origin_ = bounds.lowerBound;
    inverseCell_ = static_cast<float>(1 / cell);
    columns_ = static_cast<int32_t>(std::floor(extent.x / cell)) + 1;
    rows_ = static_cast<int32_t>(std::floor(extent.y / cell)) + 1;

    // Counted, then filed: each cell's boxes in filing order.
    cellStart_.assign(static_cast<size_t>(columns_) * rows_ + 1, 0);
    for (size_t i = 0; i < boxes_.size(); ++i) {
        const Span s = spans_[i] = SpanOf(boxes_[i]);
        const int64_t cells = int64_t{s.x1 - s.x0 + 1} * (s.y1 - s.y0 + 1);
        if (cells > kWideCells) {
            wide_.push_back(static_cast<uint32_t>(i));
            spans_[i] = {1, 1, 0, 0};  // in no cell
            continue;
        }
        for (int32_t y = s.y0; y <= s.y1; ++y)
            for (int32_t x = s.x0; x <= s.x1; ++x)
                ++cellStart_[static_cast<size_t>(y) * columns_ + x + 1];
    }
    for (size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
    cellItems_.resize(cellStart_.back());
    std::vector<uint32_t>& next = fill_;
    next.assign(cellStart_.begin(), cellStart_.end() - 1);
    for (size_t i = 0; i < boxes_.size(); ++i) {
        const Span& s = spans_[i];
        for (int32_t y = s.y0; y <= s.y1; ++y)
            for (int32_t x = s.x0; x <= s.x1; ++x)
                cellItems_[next[static_cast<size_t>(y) * columns_ + x]++] =
                    static_cast<uint32_t>(i);
    }
}

}  // namespace engine
