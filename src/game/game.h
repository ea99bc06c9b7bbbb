#pragma once
// Registers everything the game packages with an engine: scenes, templates,
// sprites and sounds. Called once per engine, by the program and by scene tests.
namespace pal {
class Engine;
}

namespace game {

void registerGame(pal::Engine& engine);

// The first scene of the program.
inline constexpr const char* kFirstScene = "Main Manu";

}  // namespace game
