#include "Scripts/LevelVersion.h"

#include <cctype>
#include <cstdlib>

#include "platform/core/log.h"

float ParseAppVersion(const std::string& text) {
    // Plain decimal: digits, at most one point, digits on at least one side.
    bool digits = false, point = false, ok = !text.empty();
    for (char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c)))
            digits = true;
        else if (c == '.' && !point)
            point = true;
        else
            ok = false;
    }
    if (!ok || !digits) {
        pal::log::warning("app version '" + text + "' is not a plain decimal number; using 0");
        return 0.0f;
    }
    return std::strtof(text.c_str(), nullptr);
}
