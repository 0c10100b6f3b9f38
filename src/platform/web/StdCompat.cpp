/*
 * Supplies floating-point to_chars and from_chars where libc++ is older than 14, and compiles to
 * nothing elsewhere. Writing finds the shortest digits that survive a round trip, then lays them
 * out as fixed or scientific text; reading checks the start of the input and leaves the number to
 * strtof or strtod.
 */
#include "platform/web/StdCompat.h"

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace std {

namespace {

/// The shortest decimal digits that read back as `value` (> 0, finite) and the power of ten of the
/// first of them: value ~ 0.d1d2d3... x 10^(exponent + 1).
template <class T>
void ShortestDigits(T value, std::string& digits, int& exponent) {
    char buf[64];
    // Nine significant digits identify any float and seventeen any double, so the last attempt
    // needs no check.
    const int maxDigits = sizeof(T) == sizeof(float) ? 9 : 17;
    for (int precision = 1; precision <= maxDigits; ++precision) {
        // Precision counts the digits after the point, hence one less. 1500 fails as "2e+03" or
        // "1e+03" and succeeds as "1.5e+03", giving digits "15" and exponent 3.
        std::snprintf(buf, sizeof buf, "%.*e", precision - 1, static_cast<double>(value));
        const T back = sizeof(T) == sizeof(float) ? static_cast<T>(std::strtof(buf, nullptr))
                                                  : static_cast<T>(std::strtod(buf, nullptr));
        if (back == value || precision == maxDigits) break;
    }
    const char* e = std::strchr(buf, 'e');
    exponent = std::atoi(e + 1);
    digits.clear();
    for (const char* p = buf; p < e; ++p)
        if (*p >= '0' && *p <= '9') digits += *p;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

std::string Scientific(const std::string& digits, int exponent) {
    std::string out(1, digits[0]);
    if (digits.size() > 1) out += "." + digits.substr(1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return out + exp;
}

// For digits "15", exponent -3 gives "0.0015", exponent 3 pads to "1500" and exponent 0 splits
// into "1.5".
std::string Fixed(const std::string& digits, int exponent) {
    if (exponent < 0) return "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    const size_t whole = static_cast<size_t>(exponent) + 1;
    if (digits.size() <= whole) return digits + std::string(whole - digits.size(), '0');
    return digits.substr(0, whole) + "." + digits.substr(whole);
}

template <class T>
to_chars_result Format(char* first, char* last, T value, int format) {
    std::string text;
    // Taken from the sign bit, not a comparison, so negative zero comes out as "-0". The digits
    // are then made from the absolute value.
    if (std::signbit(value)) text = "-";
    if (std::isnan(value)) {
        text += "nan";
    } else if (std::isinf(value)) {
        text += "inf";
    } else if (value == 0) {
        text += format == static_cast<int>(chars_format::scientific) ? "0e+00" : "0";
    } else {
        std::string digits;
        int exponent = 0;
        ShortestDigits(std::fabs(value), digits, exponent);
        // Both forms are built to compare lengths: 1500 stays "1500" against "1.5e+03", while
        // 100000 becomes "1e+05", one character shorter.
        const std::string sci = Scientific(digits, exponent), fixed = Fixed(digits, exponent);
        if (format == static_cast<int>(chars_format::scientific))
            text += sci;
        else if (format == static_cast<int>(chars_format::fixed))
            text += fixed;
        else
            text += fixed.size() <= sci.size() ? fixed : sci;  // the shorter, fixed on a tie
    }
    // Checked before copying, so a buffer that is too small is left untouched. No terminating zero
    // is written.
    if (text.size() > static_cast<size_t>(last - first)) return {last, errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), errc{}};
}

template <class T>
from_chars_result Parse(const char* first, const char* last, T& value) {
    // Unlike strtod: no leading white space, no plus sign, no hexadecimal.
    const char* p = first;
    if (p < last && *p == '-') ++p;
    if (p == last || !((*p >= '0' && *p <= '9') || *p == '.' || *p == 'i' || *p == 'I' || *p == 'n' || *p == 'N'))
        return {first, errc::invalid_argument};
    // Ending the input after the zero makes "0x10" read as 0 and stop at the x, where strtod would
    // read 16.
    if (p + 1 < last && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) last = p + 1;
    // The range need not end in a zero byte, which strtod relies on, so it works on a copy and the
    // end is mapped back by its offset.
    const std::string text(first, last);
    char* end = nullptr;
    errno = 0;
    const double parsed = sizeof(T) == sizeof(float) ? std::strtof(text.c_str(), &end) : std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    // Returns before the assignment, so value keeps its old content when the number is out of
    // range.
    if (errno == ERANGE) return {stop, errc::result_out_of_range};
    value = static_cast<T>(parsed);
    return {stop, errc{}};
}

// Equals neither scientific nor fixed, so Format falls through to choosing the shorter text.
constexpr int kShortest = 0;

}  // namespace

to_chars_result to_chars(char* first, char* last, double value) { return Format(first, last, value, kShortest); }
to_chars_result to_chars(char* first, char* last, float value) { return Format(first, last, value, kShortest); }
to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
    return Format(first, last, value, static_cast<int>(format));
}
to_chars_result to_chars(char* first, char* last, float value, chars_format format) {
    return Format(first, last, value, static_cast<int>(format));
}
from_chars_result from_chars(const char* first, const char* last, double& value, chars_format) {
    return Parse(first, last, value);
}
from_chars_result from_chars(const char* first, const char* last, float& value, chars_format) {
    return Parse(first, last, value);
}

}  // namespace std

#endif
