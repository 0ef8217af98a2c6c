#pragma once
// The autoplay's progress bar: one line on a terminal, redrawn in place at most ten times a
// wall-clock second, cleared when the run ends.

#include <chrono>
#include <ostream>
#include <string>

namespace app {

struct ProgressState {
    int levelsWon = 0;
    int levels = 1;  // the run's goal
    int levelNumber = 1;
    int attempt = 1;
    double gameSeconds = 0;
    double wallSeconds = 0;
};

// The line without its carriage return: a bar, the level, the attempt, game time and speed.
std::string ProgressLine(const ProgressState& state, int width = 24);

class ProgressBar {
public:
    explicit ProgressBar(std::ostream& out) : out_(out) {}
    // Draws when a tenth of a second has passed since the last drawing, or when forced.
    void Update(const ProgressState& state, bool force = false);
    // Erases the line so that whatever follows starts on a clean one.
    void Finish();

private:
    std::ostream& out_;
    std::chrono::steady_clock::time_point last_{};
    bool drawn_ = false;
};

}  // namespace app
