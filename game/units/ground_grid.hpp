#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace game {

// A uniform grid over points in the ground plane (x, z) that finds the nearest one to a query
// by the fight's rule: the smallest float distance sqrt(dx * dx + dz * dz), the earliest point
// on equal distances, and nobody at the largest float or beyond. It looks at the cells around
// the query ring by ring and stops once no unseen cell can hold a point as near as the best, so
// a crowd costs about the same per query whatever its size.
class GroundGrid {
public:
    // Builds over points[i] = (x[i], z[i]); false (and an empty grid) when some coordinate is
    // too large or not a number to be binned, so that the caller scans instead.
    bool Build(const std::vector<float>& x, const std::vector<float>& z);
    void Clear();

    struct Found {
        size_t index = 0;
        float distance = 0;
        bool found = false;
    };
    // Only for a grid that was built; `from` must be Binnable.
    Found Nearest(glm::vec3 from) const;

    // Coordinates small enough that cell arithmetic stays exact to well within a cell.
    static bool Binnable(float x, float z);

private:
    void Scan(size_t cell, float fromX, float fromZ, Found& best) const;
    double Gap(double value, double low, double high) const;

    double originX_ = 0;
    double originZ_ = 0;
    double cell_ = 1;
    double margin_ = 0;  // slack for rounding in the cell bounds
    int columns_ = 0;
    int rows_ = 0;
    std::vector<uint32_t> start_;  // points of cell c: [start_[c], start_[c + 1])
    std::vector<uint32_t> index_;  // in cell order, each cell in list order
    std::vector<float> x_;         // in cell order
    std::vector<float> z_;
    std::vector<uint32_t> cellOf_;  // scratch of Build, kept so that a frame allocates nothing
    std::vector<uint32_t> next_;
};

}  // namespace game
