#pragma once
// The main menu scene "Main Manu", build index 0: the program's first scene.
namespace pal {
class Engine;
}

namespace menu {

inline constexpr const char* kScene = "Main Manu";
inline constexpr int kBuildIndex = 0;

void registerMenuScene(pal::Engine& engine);

}  // namespace menu
