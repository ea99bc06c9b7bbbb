#pragma once
// Whole-text number parsing with std::from_chars' rules (no leading blanks or
// '+', no hex, the whole text must be the number).
// Standard libraries without the floating-point from_chars get the same rules
// from parseDecimal: strtod on a bounded copy, after checking the characters.
#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace pal {

inline bool parseDecimal(std::string_view text, double& out) {
    if (text.empty() || text.size() > 64) return false;
    // strtod also takes blanks, a leading '+' and hex, which from_chars refuses; both
    // take "inf", "infinity" and "nan" (in any case, after an optional '-').
    const std::string_view body = text[0] == '-' ? text.substr(1) : text;
    const bool word = !body.empty() && (body[0] == 'i' || body[0] == 'I' || body[0] == 'n' || body[0] == 'N');
    if (!word) {
        if (body.empty() || !((body[0] >= '0' && body[0] <= '9') || body[0] == '.')) return false;
        for (char c : body)
            if (!((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E')) return false;
    }
    const std::string copy(text);
    char* end = nullptr;
    const double v = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return false;
    out = v;
    return true;
}

template <class T>
bool parseNumber(std::string_view text, T& out) {
#if !defined(__cpp_lib_to_chars)
    if constexpr (std::is_floating_point_v<T>) {
        double v = 0;
        if (!parseDecimal(text, v)) return false;
        out = T(v);
        return true;
    } else
#endif
    {
        auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && p == text.data() + text.size();
    }
}

}  // namespace pal
