#pragma once
// The gallery scene "Gallery", build index 1: the diver carousel with its
// select/unlock button and purchase panel, the rating panel, and the arena
// buttons that lead into the levels.
namespace pal {
class Engine;
}

namespace gallery {

inline constexpr const char* kScene = "Gallery";
inline constexpr int kBuildIndex = 1;
inline constexpr int kArenas = 3;

void registerGalleryScene(pal::Engine& engine);

}  // namespace gallery
