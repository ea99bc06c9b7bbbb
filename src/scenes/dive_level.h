#pragma once
// The dive level's content: the three arena scenes, the diver templates and
// the pictures they use.
namespace pal {
class Engine;
}

namespace scenes {

void registerDiveLevel(pal::Engine& engine);

}  // namespace scenes
