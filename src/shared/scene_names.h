#pragma once
// The scenes' names and build indices, in one place: the menu, the gallery,
// then the three arenas in build order. The names are the ones the scene
// files, the automation scripts (`scene`, --scene) and the players' saved
// games know, so they stay as they are.
#include <array>

namespace scene_names {

inline constexpr const char* kMenu = "Main Manu";
inline constexpr int kMenuIndex = 0;
inline constexpr const char* kGallery = "Gallery";
inline constexpr int kGalleryIndex = 1;
// Arena k (0, 1, 2) is the scene kArenas[k], at build index kFirstArenaIndex + k.
inline constexpr std::array<const char*, 3> kArenas{"Gameplay1", "Gameplay2", "Gameplay3"};
inline constexpr int kFirstArenaIndex = 2;

}  // namespace scene_names
