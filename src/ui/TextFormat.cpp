/*
 * Copies the format in one pass from left to right and never rescans an inserted argument, so a
 * "{0}" inside an argument stays literal.
 */
#include "ui/TextFormat.h"

namespace qm {

std::string FormatText(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size());
    size_t i = 0;
    while (i < format.size()) {
        if (format[i] == '{') {
            size_t j = i + 1;
            size_t index = 0;
            // At most three digits are read, which bounds index: "{1000}" stays as written.
            while (j < format.size() && format[j] >= '0' && format[j] <= '9' && j - i <= 3)
                index = index * 10 + static_cast<size_t>(format[j++] - '0');
            if (j > i + 1 && j < format.size() && format[j] == '}' && index < args.size()) {
                out += args[index];
                i = j + 1;
                continue;
            }
        }
        out += format[i++];
    }
    return out;
}

}  // namespace qm
