#pragma once
// Whole-text number parsing with std::from_chars' rules (no leading blanks or
// '+', no hex, the whole text must be the number). Standard libraries without
// the floating-point from_chars get the same rules from strtod on a bounded
// copy, in the "C" locale's format the engine always writes.
#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace pal {

template <class T>
bool parseNumber(std::string_view text, T& out) {
#if !defined(__cpp_lib_to_chars)
    if constexpr (std::is_floating_point_v<T>) {
        if (text.empty() || text.size() > 64) return false;
        // strtod would also take these; from_chars takes none of them.
        for (char c : text)
            if (!((c >= '0' && c <= '9') || c == '-' || c == '.' || c == 'e' || c == 'E')) return false;
        if (text[0] != '-' && text[0] != '.' && (text[0] < '0' || text[0] > '9')) return false;
        const std::string copy(text);
        char* end = nullptr;
        const double v = std::strtod(copy.c_str(), &end);
        if (end != copy.c_str() + copy.size()) return false;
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
