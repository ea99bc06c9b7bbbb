#pragma once
// What the first 100 bytes of an SQLite file say about its size, checked
// against the file itself. SQLite reads the missing end of a short file as
// zeros without a word, so the store checks the size before it trusts a file.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace pal::sqlite_header {

// The page size a database image declares, or 0 when `image` is too short to
// hold a header, lacks the SQLite magic or declares an impossible size.
uint32_t pageSize(std::string_view image);

// Empty when the file at `path` is absent, empty, not an SQLite file at all
// (SQLite reports those itself) or as long as its header says. Else why it
// is short: not a whole number of pages, or fewer pages than the header
// counts while no write-ahead log could hold the rest.
std::string sizeProblem(const std::filesystem::path& path);

}  // namespace pal::sqlite_header
