#pragma once
// The few C++20 library pieces an older standard library lacks (the libc++ of Debian's
// emscripten): coroutines only as experimental, no floating-point from_chars / to_chars.
// Where the library has them this header only includes them.
#include <charconv>
#include <version>

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace std
#endif

#ifndef __cpp_lib_to_chars
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>

namespace host::standard_library {

// from_chars' rules over strtod: no leading space or '+', no hexadecimal, the value left
// alone on failure.
template <typename Real>
std::from_chars_result parseReal(const char* first, const char* last, Real& value)
{
    const char* digits = first != last && *first == '-' ? first + 1 : first;
    if (digits == last || *digits == '+' || *digits == ' ' || (*digits >= '\t' && *digits <= '\r'))
        return {first, std::errc::invalid_argument};
    const bool hexadecimal = last - digits > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
    const std::string text(first, hexadecimal ? digits + 1 : last);
    char* end = nullptr;
    errno = 0;
    const Real parsed = sizeof(Real) == sizeof(float) ? std::strtof(text.c_str(), &end) : std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    value = parsed;
    return {stop, std::errc()};
}

// The shortest text that reads back as the same value.
template <typename Real>
std::to_chars_result formatReal(char* first, char* last, Real value)
{
    char text[64];
    int length = 0;
    for (int digits = 1; digits <= std::numeric_limits<Real>::max_digits10; ++digits) {
        length = std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (static_cast<Real>(std::strtod(text, nullptr)) == value) break;
    }
    if (length > last - first) return {last, std::errc::value_too_large};
    std::char_traits<char>::copy(first, text, static_cast<std::size_t>(length));
    return {first + length, std::errc()};
}

} // namespace host::standard_library

namespace std {
inline from_chars_result from_chars(const char* first, const char* last, float& value, chars_format = chars_format::general)
{
    return host::standard_library::parseReal(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value, chars_format = chars_format::general)
{
    return host::standard_library::parseReal(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value) { return host::standard_library::formatReal(first, last, value); }
inline to_chars_result to_chars(char* first, char* last, double value) { return host::standard_library::formatReal(first, last, value); }
} // namespace std
#endif
