#pragma once
// How many drawing-buffer pixels the page gives a CSS pixel, chosen by the frames it gets.
//
// A 3x phone draws its text sharp at its own ratio, but fills nine times the pixels of 1x: where
// the frames come too slowly for that, the ratio steps down (3, 2, 1.5, then 1) and stays down.
// Each step waits for a window of frames at the ratio in use, and judges by their median, so a
// single hitch (a garbage collection, a tab switch) is no reason to step; frames far too slow
// skip the steps their pixels' share says cannot keep up (each step resizes the canvas, a long
// task of its own on a slow phone).

#include <vector>

namespace app {

class PixelRatioChooser {
public:
    static constexpr double kSteps[] = {3.0, 2.0, 1.5, 1.0};
    // A window: at least this many frames and this many seconds of them.
    static constexpr int kWindowFrames = 12;
    static constexpr double kWindowSeconds = 1.5;
    // Frames slower than this (a median under 50 a second) ask for fewer pixels.
    static constexpr double kSlowFrame = 1.0 / 50;
    // Intervals this long are a pause (a hidden page, a stall), not a frame.
    static constexpr double kPause = 0.25;

    // The most pixels a CSS pixel may take now.
    double MaxRatio() const { return kSteps[step_]; }
    // One drawn frame `seconds` after the previous one. True when the ratio changed.
    bool Frame(double seconds);

private:
    int step_ = 0;
    std::vector<double> window_;
    double windowSeconds_ = 0;
};

}  // namespace app
