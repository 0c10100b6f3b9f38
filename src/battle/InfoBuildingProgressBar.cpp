#include "battle/InfoBuildingProgressBar.h"

#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/SceneObject.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace qm {
namespace {

// The default text of a float: the shortest digits that read back to it, in fixed notation unless
// the decimal exponent is 15 or more or below -5, where it becomes "1.5E+15".
std::string FloatText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    const auto sci = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const std::string text(buf, sci.ptr);
    const size_t e = text.find('e');
    const int exponent = std::atoi(text.c_str() + e + 1);
    if (value != 0 && (exponent >= 15 || exponent < -5)) {
        const char sign = exponent < 0 ? '-' : '+';
        std::string digits = std::to_string(std::abs(exponent));
        if (digits.size() < 2) digits = "0" + digits;
        return text.substr(0, e) + "E" + sign + digits;
    }
    const auto fixed = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    return std::string(buf, fixed.ptr);
}

}  // namespace

void InfoBuildingProgressBar::Set(float fillAmount, float storage, float maxValue) {
    if (fill) fill->SetFillAmount(fillAmount);
    if (fillValue) fillValue->SetText(FloatText(storage) + "/" + FloatText(maxValue));
}

}  // namespace qm
