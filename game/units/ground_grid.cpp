#include "game/units/ground_grid.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {
namespace {

constexpr double kLargest = 1e15;       // beyond this a coordinate is not binned
constexpr double kPointsPerCell = 2;    // on average, over the crowd's bounding box
constexpr double kSmallestCell = 1e-3;  // keeps the cell count sane for coincident crowds
// A float distance is within a few units in the last place of the true one; a cell is skipped
// only when its true distance is beyond the best by much more than that.
constexpr double kRelativeSlack = 1e-5;

int CellOf(double offset, double cell, int count) {
    const double at = std::floor(offset / cell);
    if (!(at > 0)) return 0;
    if (at >= count - 1) return count - 1;
    return static_cast<int>(at);
}

}  // namespace

bool GroundGrid::Binnable(float x, float z) {
    return std::fabs(x) <= kLargest && std::fabs(z) <= kLargest;  // false for NaN as well
}

void GroundGrid::Clear() {
    columns_ = rows_ = 0;
    start_.clear();
    index_.clear();
    x_.clear();
    z_.clear();
}

bool GroundGrid::Build(const std::vector<float>& x, const std::vector<float>& z) {
    Clear();
    const size_t n = x.size();
    if (n == 0) return false;
    double minX = x[0], maxX = x[0], minZ = z[0], maxZ = z[0];
    for (size_t i = 0; i < n; ++i) {
        if (!Binnable(x[i], z[i])) return false;
        minX = std::min(minX, static_cast<double>(x[i]));
        maxX = std::max(maxX, static_cast<double>(x[i]));
        minZ = std::min(minZ, static_cast<double>(z[i]));
        maxZ = std::max(maxZ, static_cast<double>(z[i]));
    }
    const double w = maxX - minX;
    const double h = maxZ - minZ;
    const double cells = std::max(1.0, static_cast<double>(n) / kPointsPerCell);
    // Either bound alone keeps columns * rows within about 1.5 n + 1, for a thin line as well
    // as a square.
    cell_ = std::max({std::sqrt(w * h / cells), std::max(w, h) / cells, kSmallestCell});
    columns_ = static_cast<int>(std::floor(w / cell_)) + 1;
    rows_ = static_cast<int>(std::floor(h / cell_)) + 1;
    originX_ = minX;
    originZ_ = minZ;
    margin_ = 1e-3 * cell_ + 1e-6 * (std::fabs(minX) + std::fabs(minZ) + w + h);

    cellOf_.resize(n);
    start_.assign(static_cast<size_t>(columns_) * rows_ + 1, 0);
    for (size_t i = 0; i < n; ++i) {
        const int cx = CellOf(x[i] - originX_, cell_, columns_);
        const int cz = CellOf(z[i] - originZ_, cell_, rows_);
        cellOf_[i] = static_cast<uint32_t>(cz * columns_ + cx);
        ++start_[cellOf_[i] + 1];
    }
    for (size_t c = 1; c < start_.size(); ++c) start_[c] += start_[c - 1];
    index_.resize(n);
    x_.resize(n);
    z_.resize(n);
    next_.assign(start_.begin(), start_.end() - 1);
    for (size_t i = 0; i < n; ++i) {  // in list order, so each cell stays in list order
        const uint32_t slot = next_[cellOf_[i]]++;
        index_[slot] = static_cast<uint32_t>(i);
        x_[slot] = x[i];
        z_[slot] = z[i];
    }
    return true;
}

double GroundGrid::Gap(double value, double low, double high) const {
    return std::max({0.0, low - value, value - high});
}

void GroundGrid::Scan(size_t cell, float fromX, float fromZ, Found& best) const {
    for (uint32_t k = start_[cell]; k < start_[cell + 1]; ++k) {
        const float dx = fromX - x_[k];
        const float dz = fromZ - z_[k];
        const float d = std::sqrt(dx * dx + dz * dz);
        // Cells come in no list order: on equal distances the earlier point wins explicitly.
        // The best starts at the largest float with index 0, which nothing can beat on a tie.
        if (d < best.distance || (d == best.distance && index_[k] < best.index)) {
            best.distance = d;
            best.index = index_[k];
        }
    }
}

GroundGrid::Found GroundGrid::Nearest(glm::vec3 from) const {
    Found best;
    best.distance = std::numeric_limits<float>::max();
    if (columns_ == 0) return best;
    const double qx = from.x;
    const double qz = from.z;
    const int cx = CellOf(qx - originX_, cell_, columns_);
    const int cz = CellOf(qz - originZ_, cell_, rows_);
    // How far the query is from the grid's whole extent along each axis.
    const double outX = Gap(qx, originX_, originX_ + columns_ * cell_);
    const double outZ = Gap(qz, originZ_, originZ_ + rows_ * cell_);
    // Whether a region whose squared distance from the query is `gapSquare` can hold nothing
    // as near as the best so far.
    const auto beyond = [&](double gapSquare) {
        const double limit = static_cast<double>(best.distance) * (1 + kRelativeSlack) + margin_;
        return gapSquare > limit * limit;
    };
    const auto square = [](double a, double b) { return a * a + b * b; };
    const auto visit = [&](int i, int j) {
        const double x0 = originX_ + i * cell_;
        const double z0 = originZ_ + j * cell_;
        if (beyond(square(Gap(qx, x0, x0 + cell_), Gap(qz, z0, z0 + cell_)))) return;
        Scan(static_cast<size_t>(j) * columns_ + i, from.x, from.z, best);
    };
    visit(cx, cz);
    for (int r = 1;; ++r) {
        // Every unseen point lies outside the block of cells within r - 1 of the query's cell:
        // in a strip left, right, below or above it that is still inside the grid.
        const bool left = cx - r >= 0, right = cx + r < columns_;
        const bool below = cz - r >= 0, above = cz + r < rows_;
        if (!left && !right && !below && !above) break;
        // A strip's squared distance: `along` is how far its near edge lies ahead of the query.
        const auto strip = [&](double along, double across) {
            return square(std::max(0.0, along), across);
        };
        double nearest = std::numeric_limits<double>::infinity();
        if (left) nearest = std::min(nearest, strip(qx - (originX_ + (cx - r + 1) * cell_), outZ));
        if (right) nearest = std::min(nearest, strip(originX_ + (cx + r) * cell_ - qx, outZ));
        if (below) nearest = std::min(nearest, strip(qz - (originZ_ + (cz - r + 1) * cell_), outX));
        if (above) nearest = std::min(nearest, strip(originZ_ + (cz + r) * cell_ - qz, outX));
        if (beyond(nearest)) break;
        const int i0 = std::max(0, cx - r), i1 = std::min(columns_ - 1, cx + r);
        if (below)
            for (int i = i0; i <= i1; ++i) visit(i, cz - r);
        if (above)
            for (int i = i0; i <= i1; ++i) visit(i, cz + r);
        const int j0 = std::max(0, cz - r + 1), j1 = std::min(rows_ - 1, cz + r - 1);
        if (left)
            for (int j = j0; j <= j1; ++j) visit(cx - r, j);
        if (right)
            for (int j = j0; j <= j1; ++j) visit(cx + r, j);
    }
    best.found = best.distance < std::numeric_limits<float>::max();
    return best;
}

}  // namespace game
