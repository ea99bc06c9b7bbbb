#pragma once
// The main menu scene (scene_names::kMenu): the program's first scene.
namespace pal {
class Engine;
}

namespace menu {

void registerMenuScene(pal::Engine& engine);

}  // namespace menu
