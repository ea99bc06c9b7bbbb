#pragma once
// What the first 100 bytes of an SQLite file say about its size, checked
// against the file itself, and its fixed bytes put back. SQLite reads the
// missing end of a short file as zeros without a word, so the store checks
// the size before it trusts a file; one damaged constant makes SQLite refuse
// a file whose pages are all intact, so the salvage restores them.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pal::sqlite_header {

// The page size a database image declares, or 0 when `image` is too short to
// hold a header, lacks the SQLite magic or declares an impossible size.
uint32_t pageSize(std::string_view image);

// Empty when the file at `path` is absent, empty, not an SQLite file at all
// (SQLite reports those itself) or as long as its header says. Else why it
// is short: not a whole number of pages, or fewer pages than the header
// counts while no write-ahead log could hold the rest.
std::string sizeProblem(const std::filesystem::path& path);

// Puts back the header's fixed bytes, which no valid file has otherwise: the
// magic text, the payload fractions 64, 32, 32, and the file format bytes
// (as 1, a rollback-journal file, so that a reader looks for no -wal).
// `image` must hold at least the 100 header bytes.
void restoreConstants(std::string& image);

// The page sizes an image may have been written with, most likely first: the
// one its header declares, the one its size and page count give, then every
// other size SQLite allows.
std::vector<uint32_t> pageSizeCandidates(std::string_view image);
void setPageSize(std::string& image, uint32_t size);

}  // namespace pal::sqlite_header
