#pragma once
// What the web toolchain's C++ library (emscripten 3.1.6's libc++ 13) lacks of C++20 and the game
// uses: std::bit_cast and the floating-point overloads of std::to_chars and std::from_chars. The web
// build includes this header before every file (-include); with a complete library it adds nothing.

#include <charconv>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000

namespace std {

template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}

// Shortest text that reads back as the same value, as the standard's overloads promise.
to_chars_result to_chars(char* first, char* last, double value);
to_chars_result to_chars(char* first, char* last, float value);
to_chars_result to_chars(char* first, char* last, double value, chars_format format);
to_chars_result to_chars(char* first, char* last, float value, chars_format format);
from_chars_result from_chars(const char* first, const char* last, double& value,
                             chars_format format = chars_format::general);
from_chars_result from_chars(const char* first, const char* last, float& value,
                             chars_format format = chars_format::general);

}  // namespace std

#endif
