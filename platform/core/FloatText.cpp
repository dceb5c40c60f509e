#include "platform/core/FloatText.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace FloatText {

std::from_chars_result PortableParse(const char* first, const char* last, double& out) {
    // strtod takes more than from_chars does; what it would take beyond that is refused here.
    const char* p = first;
    if (p < last && *p == '-') ++p;
    if (p == last || *p == '+' || *p == ' ' || (*p >= '\t' && *p <= '\r'))
        return {first, std::errc::invalid_argument};
    // "0x10" is a zero followed by other text, as from_chars reads it, not sixteen.
    if (last - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) last = p + 1;
    const std::string text(first, last);
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    out = v;
    return {stop, std::errc()};
}

char* PortableShortest(char* first, char* last, double d) {
    char buf[40];
    int n = 0;
    if (std::isnan(d)) {
        n = std::snprintf(buf, sizeof buf, std::signbit(d) ? "-nan" : "nan");
    } else if (std::isinf(d)) {
        n = std::snprintf(buf, sizeof buf, d < 0 ? "-inf" : "inf");
    } else {
        // The fewest significant digits that read back as the same double; 17 always do.
        for (int digits = 1; digits <= 17; ++digits) {
            n = std::snprintf(buf, sizeof buf, "%.*g", digits, d);
            if (std::strtod(buf, nullptr) == d) break;
        }
    }
    if (n < 0 || n > last - first) return first;
    std::memcpy(first, buf, static_cast<size_t>(n));
    return first + n;
}

#if defined(__cpp_lib_to_chars)
std::from_chars_result Parse(const char* first, const char* last, double& out) {
    return std::from_chars(first, last, out);
}
char* Shortest(char* first, char* last, double d) {
    const auto r = std::to_chars(first, last, d);
    return r.ec == std::errc() ? r.ptr : first;
}
#else
std::from_chars_result Parse(const char* first, const char* last, double& out) {
    return PortableParse(first, last, out);
}
char* Shortest(char* first, char* last, double d) {
    return PortableShortest(first, last, d);
}
#endif

}  // namespace FloatText
