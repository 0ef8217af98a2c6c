#pragma once
// A small SVG writer for bar charts: one bar per category, a value axis from zero with round
// ticks, the value over each bar. Every text is escaped; the result can be inlined in HTML.

#include <string>
#include <vector>

namespace app {

struct BarChart {
    std::string title;
    std::string valueLabel;           // names the value axis ("game seconds")
    std::vector<std::string> labels;  // under each bar
    std::vector<double> values;       // one per label; negative or non-finite ones draw as 0
    std::string color = "#3b7dd8";    // fill of the bars, a CSS colour
    bool wholeNumbers = false;        // counts: ticks no closer than 1
    double minTop = 0;                // the value axis reaches at least this far
};

// The chart as an <svg> element of the given size in pixels.
std::string WriteBarChartSvg(const BarChart& chart, int width = 640, int height = 300);

// The tick spacing for an axis from 0 to `top`: 1, 2 or 5 times a power of ten, giving about
// `ticks` intervals. 1 for a top of 0 or less.
double NiceTickStep(double top, int ticks = 5);

// A number as an axis or bar shows it: whole numbers plainly, others with one decimal.
std::string FormatPlotNumber(double value);

}  // namespace app
