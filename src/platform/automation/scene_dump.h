#pragma once
// What a script's `dump` and the program's --dump write: the active scene and
// the objects that survive scene loads as trees (names, paths, shown state,
// positions, scales, texts, buttons, where a UI element's centre is on the reference
// canvas), and every key of the key-value store with its type.
#include <filesystem>
#include <nlohmann/json.hpp>

namespace pal {
class Engine;
class KeyValueStore;
}  // namespace pal

namespace pal::automation {

nlohmann::json dumpState(Engine& engine, const KeyValueStore& store);
// Writes dumpState as indented JSON (whole or not at all); false (logged) on failure.
bool writeDump(const std::filesystem::path& path, Engine& engine, const KeyValueStore& store);

}  // namespace pal::automation
