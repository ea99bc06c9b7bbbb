#pragma once
// The gallery scene (scene_names::kGallery): the diver carousel with its
// select/unlock button and purchase panel, the rating panel, and the arena
// buttons that lead into the levels.
#include "shared/scene_names.h"

namespace pal {
class Engine;
}

namespace gallery {

inline constexpr int kArenas = int(scene_names::kArenas.size());

void registerGalleryScene(pal::Engine& engine);

}  // namespace gallery
