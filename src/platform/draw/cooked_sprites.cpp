/*
 * Turns a sprite name into the path of its cooked picture and picks the cooked scale for a target.
 * The name is checked part by part between slashes, and one refused part means no path at all.
 */
#include "platform/draw/cooked_sprites.h"

#include <string_view>

namespace pal::cooked {
namespace {

bool plainPart(std::string_view part) {
    if (part.empty() || part == "." || part == "..") return false;
    for (char c : part) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '.' || c == ' ';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> spriteFile(const std::string& name, int scale) {
    size_t start = 0;
    while (true) {
        const size_t slash = name.find('/', start);
        // For the last part slash is npos, so the length runs past the end and substr stops there;
        // "a/" leaves an empty last part and is refused.
        const std::string_view part = std::string_view(name).substr(start, slash - start);
        if (!plainPart(part)) return std::nullopt;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return std::string(kSpriteFolder) + "/" + std::to_string(scale) + "x/" + name + ".png";
}

int spriteScaleFor(float pixelsPerReferencePixel) {
    // Past 1.25 the 1x picture starts to look soft; below it the 2x one only costs memory.
    return pixelsPerReferencePixel > 1.25f ? 2 : 1;
}

}  // namespace pal::cooked
