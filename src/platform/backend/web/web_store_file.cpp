// The key-value store's file in the browser: the page's IndexedDB. The page
// script reads every row before the program starts (the program's first read
// must not wait); a commit hands all of a frame's changed rows to one
// IndexedDB transaction, so a frame's changes land together or not at all.
// A transaction that fails keeps its rows in the page's queue and they go
// again with the next commit. Without usable page storage (private mode, a
// blocked or damaged database) the store plays on in memory with a warning.
// When the page finds that nothing can be kept, or that it can be kept again,
// the player hears it from the notices strip (page/storage.js decides when).
#include <emscripten.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/log.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/player_notices.h"

// On the web the store's connection is the page storage, not a database file.
struct sqlite3 {};

EM_JS(char*, pal_web_store_rows, (), {
    const text = Module.palomerra.storage.rowsJson();
    return text === null ? 0 : allocateUTF8(text);
});
EM_JS(char*, pal_web_store_problem, (), { return allocateUTF8(Module.palomerra.storage.problem()); });
EM_JS(char*, pal_web_store_notice, (), {
    const text = Module.palomerra.storage.takeNotice();
    return text === null ? 0 : allocateUTF8(text);
});
EM_JS(int, pal_web_store_commit, (const char* rows), { return Module.palomerra.storage.commit(UTF8ToString(rows)) ? 1 : 0; });

namespace pal {
namespace {

sqlite3 g_pageStorage;

uint32_t bitsOf(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}
float floatOf(uint32_t u) {
    float f;
    std::memcpy(&f, &u, sizeof f);
    return f;
}
constexpr int kMaxRowWarnings = 10;

std::string takeString(char* text) {
    std::string s = text ? text : "";
    std::free(text);
    return s;
}

}  // namespace

void KeyValueStore::open() {
    if (path_.empty()) return;  // asked for memory only
    char* rows = pal_web_store_rows();
    if (!rows) {
        log::warning("key-value store: the page storage cannot be used (" + takeString(pal_web_store_problem()) +
                     "); this run keeps its values in memory only");
        return;
    }
    const auto parsed = nlohmann::json::parse(takeString(rows), nullptr, false);
    int skipped = 0;
    auto skip = [&](const std::string& why) {
        if (++skipped <= kMaxRowWarnings) log::warning("key-value store: skipped a row in the page storage: " + why);
    };
    if (parsed.is_array()) {
        for (const auto& row : parsed) {
            if (!row.is_array() || row.size() != 3 || !row[0].is_string() || !row[1].is_number_integer()) {
                skip("not a key, a type and a value");
                continue;
            }
            const std::string key = row[0].get<std::string>();
            const int type = row[1].get<int>();
            const auto& v = row[2];
            if (type == int(Type::Int) && v.is_number_integer()) {
                const auto i = v.get<int64_t>();
                if (i < INT32_MIN || i > INT32_MAX) {
                    skip("'" + key + "' is out of range");
                    continue;
                }
                values_[key] = {Value(std::in_place_type<int>, int(i))};
            } else if (type == int(Type::Float) && v.is_number_unsigned() && v.get<uint64_t>() <= UINT32_MAX) {
                // Floats travel as their bits, so every value (NaN too) comes back exactly.
                values_[key] = {Value(std::in_place_type<float>, floatOf(uint32_t(v.get<uint64_t>())))};
            } else if (type == int(Type::String) && v.is_string()) {
                values_[key] = {Value(std::in_place_type<std::string>, v.get<std::string>())};
            } else {
                skip("'" + key + "' has an unknown type or a value of the wrong kind");
            }
        }
    } else {
        log::warning("key-value store: the page storage held something unreadable; starting from defaults");
    }
    if (skipped > kMaxRowWarnings) log::warning("key-value store: skipped " + std::to_string(skipped) + " rows in all");
    db_ = &g_pageStorage;
}

bool KeyValueStore::commit() {
    // Every frame ends with a commit, so the page's notes reach the player here.
    if (char* notice = pal_web_store_notice()) {
        std::string text = takeString(notice);
        log::info("page storage: the player is told \"" + text + "\"");
        PlayerNotices::post(std::move(text));
    }
    if (dirty_.empty() || !db_) return false;
    auto rows = nlohmann::json::array();
    for (auto* node : dirty_) {
        const auto& value = node->second.value;
        if (const int* i = std::get_if<int>(&value))
            rows.push_back({node->first, int(Type::Int), *i});
        else if (const float* f = std::get_if<float>(&value))
            rows.push_back({node->first, int(Type::Float), bitsOf(*f)});
        else
            rows.push_back({node->first, int(Type::String), std::get<std::string>(value)});
    }
    // Invalid UTF-8 in a string is replaced rather than refused: the page stores text.
    const std::string text = rows.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!pal_web_store_commit(text.c_str())) {
        if (!failing_) log::warning("key-value store: the page storage refused the changes; they are retried every frame");
        failing_ = true;
        return false;
    }
    for (auto* node : dirty_) node->second.dirty = false;
    dirty_.clear();
    failing_ = false;
    ++commitCount_;
    return true;
}

void KeyValueStore::closeDb(bool) {
    db_ = nullptr;
    dirty_.clear();
}

}  // namespace pal
