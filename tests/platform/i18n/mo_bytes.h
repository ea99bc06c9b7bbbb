#pragma once
// A gettext catalogue (.mo) made in memory, for the reader's tests: entries
// as msgfmt writes them (a plural as "id\0plural" -> "form0\0form1"), sorted,
// in little- or big-endian order.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

inline std::string moBytes(std::vector<std::pair<std::string, std::string>> entries, bool bigEndian = false) {
    std::sort(entries.begin(), entries.end());
    std::string out;
    auto word = [&](uint32_t v) {
        for (int k = 0; k < 4; ++k) out += char(bigEndian ? (v >> (24 - 8 * k)) & 0xff : (v >> (8 * k)) & 0xff);
    };
    const uint32_t n = uint32_t(entries.size());
    const uint32_t originals = 28, translations = originals + 8 * n;
    uint32_t at = translations + 8 * n;
    word(0x950412de);
    word(0);
    word(n);
    word(originals);
    word(translations);
    word(0);
    word(at);
    std::string strings;
    std::vector<std::pair<uint32_t, uint32_t>> tables[2];
    for (int side = 0; side < 2; ++side)
        for (const auto& e : entries) {
            const std::string& s = side == 0 ? e.first : e.second;
            tables[side].push_back({uint32_t(s.size()), at + uint32_t(strings.size())});
            strings += s;
            strings += '\0';
        }
    for (const auto& table : tables)
        for (const auto& [length, offset] : table) {
            word(length);
            word(offset);
        }
    return out + strings;
}
