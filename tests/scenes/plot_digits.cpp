/*
 * Plots numbers into a texture from a built-in table of dots, with numberWidth() letting a caller
 * work out the room first; both ignore characters that are not digits, so the two agree.
 */
#include "scenes/plot_digits.h"

#include <array>
#include <cstdint>

namespace timing {

namespace {
// Each digit is five rows of three dots, top row first, the leftmost dot the highest bit.
constexpr std::array<std::array<std::uint8_t, 5>, 10> kGlyphs{{
    {7, 5, 5, 5, 7},  // 0
    {2, 6, 2, 2, 7},  // 1
    {7, 1, 7, 4, 7},  // 2
    {7, 1, 7, 1, 7},  // 3
    {5, 5, 7, 1, 1},  // 4
    {7, 4, 7, 1, 7},  // 5
    {7, 4, 7, 5, 7},  // 6
    {7, 1, 1, 1, 1},  // 7
    {7, 5, 7, 5, 7},  // 8
    {7, 5, 7, 1, 7},  // 9
}};

void dot(pal::Texture2D& t, int x, int y, pal::Rgba8 colour) {
    for (int dy = 0; dy < kDigitScale; ++dy)
        for (int dx = 0; dx < kDigitScale; ++dx) {
            const int px = x + dx, py = y + dy;
            if (px >= 0 && py >= 0 && px < t.width() && py < t.height()) t.SetPixel32(px, py, colour);
        }
}
}  // namespace

int numberWidth(const std::string& number) {
    int digits = 0;
    for (char c : number) digits += c >= '0' && c <= '9';
    // The gap after the last digit is not counted: "12" takes 2 * 8 - 2 = 14 pixels. Without
    // digits the width is 0, not -2.
    return digits ? digits * kDigitAdvance - kDigitScale : 0;
}

void drawNumber(pal::Texture2D& t, int x, int y, const std::string& number, pal::Rgba8 colour) {
    for (char c : number) {
        if (c < '0' || c > '9') continue;
        const auto& glyph = kGlyphs[size_t(c - '0')];
        // Row 0 is the top, so it lands highest, at y + 8; 4 >> col tests the leftmost dot first.
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (glyph[size_t(row)] & (4 >> col)) dot(t, x + col * kDigitScale, y + (4 - row) * kDigitScale, colour);
        x += kDigitAdvance;
    }
}

}  // namespace timing
