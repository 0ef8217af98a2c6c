/*
 * Builds the short strings for upgrade buttons, rounding warrior gains to whole numbers.
 */
#include "ui/upgrade_gain_text.hpp"

#include <cmath>

#include "ui/number_format.hpp"

namespace ui {
namespace {

// Up to two decimals, trailing zeros dropped: 1.25, 1.5, 2.
std::string Multiplier(float value) {
    std::string text;
    FormatFixedTo(value, 2, text);
    // The point ends the stripping: 10.00 becomes "10." and then "10", keeping the zero of the
    // whole part.
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    return "x" + text;
}

}  // namespace

std::string MaxWarriorsGainText(float current, float next) {
    const long gain = std::lround(next - current);
    // A negative gain brings its own minus from to_string.
    return (gain >= 0 ? "+" : "") + std::to_string(gain) + (gain == 1 ? " warrior" : " warriors");
}

std::string IncomeGainText(float current, float next) {
    return Multiplier(current) + " \u2192 " + Multiplier(next);
}

std::string CountOfText(int count, int whole) {
    return std::to_string(count) + "/" + std::to_string(whole);
}

}  // namespace ui
