#pragma once
// What an upgrade's next step gives, as its button shows it beside the level and the price.

#include <string>

namespace ui {

// The crowd limit's gain: "+1 warrior", "+3 warriors".
std::string MaxWarriorsGainText(float current, float next);
// The income multiplier's step: "x1.25 → x1.5" (two decimals at most, no trailing zeros).
std::string IncomeGainText(float current, float next);

// A part of a whole: "5/6".
std::string CountOfText(int count, int whole);

}  // namespace ui
