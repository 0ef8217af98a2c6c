/*
 * Writes a bar chart as SVG text. The largest drawable value and the requested minimum set the
 * axis top, which is rounded up to a whole tick; a single scale function then places grid, bars
 * and texts, so they agree.
 */
#include "tools/autoplay/svg_plot.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/autoplay/html_escape.hpp"

namespace app {
namespace {

// Margins of the plotting area inside the picture, in pixels.
constexpr double kLeft = 56, kRight = 16, kTop = 48, kBottom = 44;

// Keeps NaN, infinity and negatives out of the axis maximum and the bar heights, where they would
// give a broken scale or a negative height.
double Drawn(double v) {
    return std::isfinite(v) && v > 0 ? v : 0;
}

std::string Num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

}  // namespace

double NiceTickStep(double top, int ticks) {
    // Written as !(top > 0) so that NaN is caught too; top <= 0 would let it through.
    if (!(top > 0) || !std::isfinite(top) || ticks < 1) return 1;
    const double raw = top / ticks;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    // For a top of 23 and 5 ticks, raw is 4.6 and power 1, so the step is 5; a top of 37 gives 7.4
    // and falls through to 10. The slack keeps a rounding error from pushing an exact match to the
    // next step.
    for (const double m : {1.0, 2.0, 5.0})
        if (raw <= m * power * (1 + 1e-9)) return m * power;
    return 10 * power;
}

std::string FormatPlotNumber(double value) {
    if (!std::isfinite(value)) return "-";
    char buf[48];
    if (std::abs(value - std::round(value)) < 1e-9 && std::abs(value) < 1e15) {
        std::snprintf(buf, sizeof buf, "%.0f", value);
    } else {
        std::snprintf(buf, sizeof buf, "%.1f", value);
    }
    std::string s = buf;
    // Negative zero, and tiny negatives such as -1e-10, print as "-0".
    return s == "-0" ? "0" : s;
}

std::string WriteBarChartSvg(const BarChart& chart, int width, int height) {
    // The minimum size keeps the plotting area positive after the margins: at least 88 by 28
    // pixels.
    const double w = std::max(width, 160), h = std::max(height, 120);
    const double plotW = w - kLeft - kRight, plotH = h - kTop - kBottom;
    // A label without a value, or a value without a label, is left out.
    const size_t n = std::min(chart.labels.size(), chart.values.size());
    double top = Drawn(chart.minTop);
    for (size_t i = 0; i < n; ++i) top = std::max(top, Drawn(chart.values[i]));
    // Counts get no fractional ticks: a top of 2 would give a step of 0.5, raised here to 1.
    const double step = chart.wholeNumbers ? std::max(1.0, NiceTickStep(top)) : NiceTickStep(top);
    // A top of 23 with step 5 ends the axis at 25. A top already on a tick gains no extra one,
    // thanks to the small subtraction, and at least one step remains when all values are 0, since
    // y divides by axisTop.
    const double axisTop = std::max(step, std::ceil(top / step - 1e-9) * step);
    auto y = [&](double v) { return kTop + plotH * (1 - v / axisTop); };

    std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Num(w) + "\" height=\"" +
                    Num(h) + "\" viewBox=\"0 0 " + Num(w) + " " + Num(h) +
                    "\" role=\"img\" font-family=\"sans-serif\" font-size=\"12\">\n";
    s += "<title>" + EscapeHtml(chart.title) + "</title>\n";
    s += "<text x=\"" + Num(w / 2) + "\" y=\"20\" text-anchor=\"middle\" font-size=\"15\">" +
         EscapeHtml(chart.title) + "</text>\n";
    // Value axis: grid lines and their numbers.
    const int ticks = static_cast<int>(std::lround(axisTop / step));
    for (int k = 0; k <= ticks; ++k) {
        const double v = step * k;
        s += "<line x1=\"" + Num(kLeft) + "\" x2=\"" + Num(kLeft + plotW) + "\" y1=\"" + Num(y(v)) +
             "\" y2=\"" + Num(y(v)) + "\" stroke=\"#ddd\"/>\n";
        s += "<text x=\"" + Num(kLeft - 6) + "\" y=\"" + Num(y(v) + 4) + "\" text-anchor=\"end\">" +
             EscapeHtml(FormatPlotNumber(v)) + "</text>\n";
    }
    s += "<text transform=\"translate(14 " + Num(kTop + plotH / 2) +
         ") rotate(-90)\" text-anchor=\"middle\">" + EscapeHtml(chart.valueLabel) + "</text>\n";
    s += "<line x1=\"" + Num(kLeft) + "\" x2=\"" + Num(kLeft + plotW) + "\" y1=\"" + Num(y(0)) +
         "\" y2=\"" + Num(y(0)) + "\" stroke=\"#444\"/>\n";

    // Bars fill 70% of their slot, centred: 8 bars at the default width get slots of 71 pixels and
    // bars of 49.7.
    const double slot = n > 0 ? plotW / static_cast<double>(n) : plotW;
    const double barW = std::max(1.0, slot * 0.7);
    const std::string fill = EscapeHtml(chart.color);
    for (size_t i = 0; i < n; ++i) {
        const double v = Drawn(chart.values[i]);
        const double x = kLeft + slot * static_cast<double>(i) + (slot - barW) / 2;
        const std::string label = EscapeHtml(chart.labels[i]);
        // Formatted from the raw value, not the drawn one: a negative shows its number and a NaN
        // shows "-", both over a bar of no height.
        const std::string value = EscapeHtml(FormatPlotNumber(chart.values[i]));
        s += "<g><title>" + label + ": " + value + "</title>";
        s += "<rect x=\"" + Num(x) + "\" y=\"" + Num(y(v)) + "\" width=\"" + Num(barW) +
             "\" height=\"" + Num(y(0) - y(v)) + "\" fill=\"" + fill + "\"/>";
        s += "<text x=\"" + Num(x + barW / 2) + "\" y=\"" + Num(y(v) - 4) +
             "\" text-anchor=\"middle\">" + value + "</text>";
        s += "<text x=\"" + Num(x + barW / 2) + "\" y=\"" + Num(y(0) + 16) +
             "\" text-anchor=\"middle\">" + label + "</text></g>\n";
    }
    s += "</svg>\n";
    return s;
}

}  // namespace app
