/*
 * Draws a one-line progress bar that overwrites itself, formatting the text apart from the
 * throttling and the terminal control codes.
 */
#include "tools/autoplay/autoplay_progress.hpp"

#include <algorithm>
#include <cstdio>

namespace app {

std::string ProgressLine(const ProgressState& state, int width) {
    const int goal = std::max(1, state.levels);
    // Multiplying before dividing keeps the integer fraction: 3 of 10 levels at width 24 fill 72 /
    // 10 = 7 cells. The clamp keeps both append counts from going negative.
    const int filled = std::clamp(state.levelsWon * width / goal, 0, width);
    std::string line = "autoplay [";
    line.append(static_cast<size_t>(filled), '#');
    line.append(static_cast<size_t>(width - filled), '.');
    const long long seconds = static_cast<long long>(state.gameSeconds);
    const double speed = state.wallSeconds > 0 ? state.gameSeconds / state.wallSeconds : 0;
    char text[160];
    std::snprintf(text, sizeof text, "] %d/%d won, level %d attempt %d, game %lld:%02lld, x%.0f",
                  state.levelsWon, goal, state.levelNumber, state.attempt, seconds / 60,
                  seconds % 60, speed);
    return line + text;
}

void ProgressBar::Update(const ProgressState& state, bool force) {
    const auto now = std::chrono::steady_clock::now();
    // The first drawing is never held back.
    if (!force && drawn_ && now - last_ < std::chrono::milliseconds(100)) return;
    last_ = now;
    drawn_ = true;
    // Erase to the end of the line: the new text may be shorter than the old.
    out_ << '\r' << ProgressLine(state) << "\x1b[K" << std::flush;
}

void ProgressBar::Finish() {
    // Nothing is written if no bar was drawn.
    if (drawn_) out_ << "\r\x1b[K" << std::flush;
    drawn_ = false;
}

}  // namespace app
