#pragma once
// File helpers shared by the installers and the screen capture.
#include <filesystem>
#include <string>
#include <vector>

namespace pal::files {

// Writes bytes to a temporary file beside `dest` and renames it over `dest`, so
// a crash never leaves a truncated file. Returns false (and logs) on failure.
bool writeAtomically(const std::filesystem::path& dest, const void* bytes, size_t size);
bool writeAtomically(const std::filesystem::path& dest, const std::vector<unsigned char>& bytes);
// Copies `src` over `dest` the same way.
bool copyAtomically(const std::filesystem::path& src, const std::filesystem::path& dest);

// Removes the temporary files that writes into `folder` left behind when the
// program was killed before their rename (".LevelTable.json.tmp123456").
// Only for a folder this run holds alone: another run's write would be lost.
void removeLeftTemporaries(const std::filesystem::path& folder);

// Empty when `path` is a regular file (through symlinks) or is absent; else
// what it is instead ("is a directory", "is a FIFO", "is a device", ...).
std::string notRegularReason(const std::filesystem::path& path);

// Why an output file (a dump, a screenshot) must not be written over what is
// at `path`: empty when nothing is there or a regular file that is not
// `keep` (the script being played); else what is there ("it exists and is
// not a regular file": a symlink, a device, a FIFO, a folder).
std::string replaceProblem(const std::filesystem::path& path, const std::filesystem::path& keep = {});

// The bound for files a player or a script author hands the game (the level
// table, an automation script): anything larger is refused, not read.
inline constexpr size_t kSmallFileLimit = size_t(4) << 20;
// The bound for everything else the game reads (pictures, captures).
inline constexpr size_t kFileLimit = size_t(64) << 20;

// Opens a regular file for reading and gives its descriptor (blocking reads,
// close-on-exec), or -1 with `why` set. It is opened without blocking first,
// so a FIFO or a device in its place is refused rather than waited on.
int openRegular(const std::filesystem::path& path, std::string& why);

// Reads a whole regular file of at most `maxBytes`. The file is opened without
// blocking, so a FIFO or a device in its place is refused rather than waited
// on; nothing throws. On failure returns false and, when `why` is given, says
// why ("is a directory", "is larger than 4 MiB", the system's error).
bool readAll(const std::filesystem::path& path, std::string& out, std::string* why = nullptr,
             size_t maxBytes = kFileLimit);

}  // namespace pal::files
