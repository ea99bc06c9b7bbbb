#include "Scripts/LevelVersion.h"

#include <charconv>
#include <string_view>

#include "platform/core/log.h"

namespace {
// Minor and patch parts from here on would no longer order as versions do once packed.
constexpr int kPartLimit = 100;
// From this major on the packed number no longer fits a float exactly (2^24).
constexpr int kMajorLimit = 1677;

bool readPart(std::string_view part, int limit, int& value) {
    if (part.empty() || part.size() > 4) return false;
    for (char c : part)
        if (c < '0' || c > '9') return false;
    std::from_chars(part.data(), part.data() + part.size(), value);
    return value < limit;
}
}  // namespace

float ParseAppVersion(const std::string& text) {
    int parts[3] = {0, 0, 0};
    std::string_view rest(text);
    bool ok = !text.empty();
    for (int i = 0; ok && i < 3; ++i) {
        const size_t dot = rest.find('.');
        ok = readPart(rest.substr(0, dot), i == 0 ? kMajorLimit : kPartLimit, parts[i]);
        if (dot == std::string_view::npos) {
            rest = {};
            break;
        }
        rest.remove_prefix(dot + 1);
        if (i == 2) ok = false;  // a fourth part
    }
    if (!ok) {
        pal::log::warning("app version '" + text + "' is not a version of the form major.minor.patch; using 0");
        return 0.0f;
    }
    return float(parts[0] * 10000 + parts[1] * 100 + parts[2]);
}
