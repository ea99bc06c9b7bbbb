#pragma once
// Registers the three arena scenes and their templates and pictures.
namespace pal {
class Engine;
}

namespace arena {

void registerArenas(pal::Engine& engine);

}  // namespace arena
