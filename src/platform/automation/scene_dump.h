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
// Why a dump must not be written at `path`; empty when it may. A dump is a
// ".json" file. It replaces a regular file there, never anything else (a
// symlink, a device, a folder), and never the script being played, `script`.
std::string dumpPathProblem(const std::filesystem::path& path, const std::filesystem::path& script = {});
// Writes dumpState as indented JSON (whole or not at all); false (logged) on
// failure, or when dumpPathProblem refuses the path.
bool writeDump(const std::filesystem::path& path, Engine& engine, const KeyValueStore& store);

}  // namespace pal::automation
