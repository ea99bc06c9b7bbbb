#pragma once
// Registers the front end: its pictures, the once-per-run templates, the main
// menu and the gallery.
namespace pal {
class Engine;
}

namespace frontend {

void registerFrontEnd(pal::Engine& engine);

}  // namespace frontend
