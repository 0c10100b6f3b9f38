/*
 * Turns amounts and durations into display text, both through one whole-number rounding helper.
 */
#include "battle/NumberFormat.h"

#include <cmath>
#include <cstdio>

namespace qm {
namespace {

// The fixed-point "f0" form: nearest whole number, halves away from zero, no grouping.
std::string WholeNumber(double value) {
    const double rounded = std::round(value);
    char buffer[64];
    // A value such as -0.3 rounds to negative zero, which would print as "-0". The buffer is
    // ample, as the largest float has 39 digits.
    std::snprintf(buffer, sizeof buffer, "%.0f", rounded == 0 ? 0.0 : rounded);
    return buffer;
}

}  // namespace

// The startK flag also changes the millions: 2500000 gives "3 M" with it and "2500 K" without.
// Amounts below 1000 and negative ones are never divided.
std::string NumberFormat::toMoney(float amount, bool startK) {
    const double a = amount;
    double divisor = 1;
    const char* suffix = "";
    if (a >= 1e15) {
        divisor = 1e15, suffix = "T";
    } else if (a >= 1e12) {
        divisor = 1e12, suffix = "G";
    } else if (a >= 1e9) {
        divisor = 1e6, suffix = "M";
    } else if (a >= 1e6) {
        if (startK)
            divisor = 1e6, suffix = "M";
        else
            divisor = 1e3, suffix = "K";
    } else if (a >= 1e3 && startK) {
        divisor = 1e3, suffix = "K";
    }
    return WholeNumber(a / divisor) + " " + suffix;
}

// Negative times are held at zero, so -5 gives "0:00".
std::string NumberFormat::toTime(float timeInSeconds, bool onlyminutes) {
    const double minutes = std::max(0.0, std::floor(static_cast<double>(timeInSeconds) / 60.0));
    const std::string m = WholeNumber(minutes);
    if (onlyminutes) return m;
    const double seconds = std::max(0.0, static_cast<double>(std::fmod(timeInSeconds, 60.0f)));
    std::string s = WholeNumber(seconds);
    if (s.size() < 2) s = "0" + s;
    return m + ":" + s;
}

}  // namespace qm
