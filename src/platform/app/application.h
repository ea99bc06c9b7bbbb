#pragma once
// What the game knows about itself and where its files live.
#include <filesystem>
#include <optional>
#include <string>

namespace pal::app {

inline constexpr const char* kProductName = "Palomerra";
inline constexpr const char* kPackageIdentifier = "org.palomerra.clifftide";

// The version string, e.g. "1.0". Tests may override it to exercise upgrades.
const std::string& version();
void setVersion(std::string v);

// The per-user writable folder: the store, installed files and captures live here.
// Default: chooseDataPath(); empty (and logged) when there is none.
const std::filesystem::path& dataPath();
// $XDG_DATA_HOME/palomerra, else ~/.local/share/palomerra (home from HOME or
// the user database), else a private folder of this user's in the temporary
// folder. Nothing, with the reason in `error`, when none can be had.
std::optional<std::filesystem::path> chooseDataPath(std::string& error);
// $HOME, else the user's home in the user database.
std::optional<std::filesystem::path> homeFolder();
void setDataPath(std::filesystem::path p);
// Empty when `folder` is (or could be made) a folder this process can write
// in; else why it cannot hold the store ("is not a folder", "cannot be
// written: Permission denied", ...). Makes the folder when it is missing.
std::string dataFolderProblem(const std::filesystem::path& folder);

// The packaged, read-only assets. Default: the first existing of the install
// prefix's share folder, an "assets" folder beside the program, the source tree.
// May also be a URL ("file://..."), as when assets live inside a package.
const std::string& assetsPath();
void setAssetsPath(std::string p);

// Joins a folder (plain path or URL) and a bare file name.
std::string joinAsset(const std::string& folder, const std::string& fileName);

// The running program's own path, used to find assets installed beside it.
void setProgramPath(const std::filesystem::path& argv0);

// Quit requests end the main loop after the current frame.
void quit();
bool quitRequested();
void clearQuit();

}  // namespace pal::app
