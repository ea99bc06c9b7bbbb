#pragma once
// Registers everything the game packages with an engine: scenes, templates,
// sprites and sounds. Called once per engine, by the program and by scene tests.
#include <optional>
#include <string>

#include "shared/scene_names.h"

namespace pal {
class Engine;
}

namespace game {

void registerGame(pal::Engine& engine);

// The first scene of the program.
inline constexpr const char* kFirstScene = scene_names::kMenu;

// The scene a run starts in: `asked`, or the first scene when it is empty.
// A scene the engine does not know is logged as an error and gives nothing.
std::optional<std::string> sceneToStartIn(const pal::Engine& engine, const std::string& asked);

}  // namespace game
