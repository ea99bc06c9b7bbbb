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

// Reads a whole file; false when it cannot be opened or read.
bool readAll(const std::filesystem::path& path, std::string& out);

}  // namespace pal::files
