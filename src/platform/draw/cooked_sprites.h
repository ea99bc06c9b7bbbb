#pragma once
// The pictures the build rasterises from the vector drawings, so that the
// program itself needs no vector-graphics library. They live in the assets
// folder as
//
//   cooked/sprites/1x/<sprite name>.png   the sprite's natural size (for the
//                                         1080 x 1920 reference canvas)
//   cooked/sprites/2x/<sprite name>.png   twice that, for larger windows
//   cooked/sprites/index.json             every cooked sprite: size and pivot
//
// A sprite name may hold folders ("frontend/play").
#include <optional>
#include <string>

namespace pal::cooked {

inline constexpr int kSpriteScales[] = {1, 2};
inline constexpr const char* kSpriteFolder = "cooked/sprites";
inline constexpr const char* kSpriteIndex = "cooked/sprites/index.json";

// The picture's path inside the assets folder; nothing for a name that is not
// a plain relative path (empty, absolute, "." or ".." parts, odd characters).
std::optional<std::string> spriteFile(const std::string& name, int scale);

// The cooked scale to draw with when one reference-canvas pixel covers
// `pixelsPerReferencePixel` pixels of the target.
int spriteScaleFor(float pixelsPerReferencePixel);

}  // namespace pal::cooked
