#pragma once
// Numbers for the axes of a plot drawn pixel by pixel: a 3 × 5 digit font.
#include <string>

#include "platform/app/texture2d.h"

namespace timing {

inline constexpr int kDigitScale = 2;                        // pixels per font dot
inline constexpr int kDigitHeight = 5 * kDigitScale;         // a digit's height in pixels
inline constexpr int kDigitAdvance = 4 * kDigitScale;        // a digit's width and the gap after it

// The width `number` takes when drawn.
int numberWidth(const std::string& number);
// Draws the digits of `number` (others are skipped) with their bottom left
// corner at (x, y); the texture's y grows upwards. Dots off the texture are left out.
void drawNumber(pal::Texture2D& t, int x, int y, const std::string& number, pal::Rgba8 colour);

}  // namespace timing
