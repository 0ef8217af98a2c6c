#pragma once

#include <string>

namespace ui {

// The game's compact number format, used by every counter and price label.
//
//   value < 1000 (all negatives too): truncated toward zero, plain decimal ("99", "-1").
//     Values below the 32-bit range (including -inf) saturate to -2147483648.
//   value >= 1000: mantissa with one decimal and a step suffix, each step a factor of 1000:
//     k M a b c d e f g h  ("1.5k", "2.5M", "1.0a" for 1e9).
//     The step and mantissa are computed in single precision. The mantissa is rounded to one
//     decimal half away from zero (1250 -> "1.3k") and never carried into the next step
//     (999999 -> "1000.0k").
//     From 1e33 up there is no further suffix: the mantissa keeps growing under "h"
//     (1e33 -> "1000.0h", 1e36 -> "1000000.0h", FLT_MAX -> "340282346.6h"); that mantissa is
//     divided in double, as a float quotient has too few digits for it.
//   +inf -> "inf", NaN -> "nan": they mean a fault upstream, so they stay visible.
//
// The decimal point is always '.', whatever the process locale.
std::string FormatValue(float value);

// Same text, written into a reused buffer. Every result fits in the small-string buffer, so
// this never allocates; it runs once per counter per frame.
void FormatValueTo(float value, std::string& out);

// Fixed point with `decimals` decimals (0 to 6), the integer part grouped by thousands with ','
// ("0.50", "1,500.00"): for values whose fraction matters, such as a rate. Negative values keep
// their sign; inf and nan are written as "inf" and "nan". Allocates only past 15 characters.
void FormatFixedTo(float value, int decimals, std::string& out);

}  // namespace ui
