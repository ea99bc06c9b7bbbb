#include "platform/store/key_value_store.h"

#include <utility>

#include "platform/app/application.h"
#include "platform/core/log.h"
#include "platform/i18n/tr.h"
#include "platform/store/same_value.h"
#include "platform/ui/player_notices.h"

// The values in memory and the stack of live stores. Reading and writing the
// file is the job of the store file back-end: sqlite/ on the
// desktop, the page storage in backend/web/ in the browser.
namespace pal {
namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "prefs.sqlite";

KeyValueStore* g_top = nullptr;  // the current store; each store links to the one below
bool g_fallbackWarned = false;
fs::path g_lostAtQuit;

}  // namespace

// With no data folder at all the store keeps its values in memory.
fs::path KeyValueStore::defaultPath() { return app::dataPath().empty() ? fs::path() : app::dataPath() / kFileName; }

KeyValueStore::KeyValueStore(fs::path path) : path_(std::move(path)) {
    open();
    registerAsCurrent();
}

KeyValueStore::KeyValueStore(MemoryOnly) {}

KeyValueStore::~KeyValueStore() {
    // The last chance to save the run: a store waiting to retry its file tries now.
    if (retrying_) retryIn_ = 1;
    goneCheckIn_ = 0;
    commit();
    if (!allSaved()) {
        g_lostAtQuit = path_;
        log::error("key-value store: the changes of this run could not be saved to " + path_.string());
    }
    closeDb();
    if (registered_) {
        if (above_)
            above_->below_ = below_;
        else
            g_top = below_;
        if (below_) below_->above_ = above_;
    }
}

void KeyValueStore::registerAsCurrent() {
    below_ = g_top;
    if (g_top) g_top->above_ = this;
    g_top = this;
    registered_ = true;
    g_fallbackWarned = false;
}

const fs::path& KeyValueStore::lostAtQuit() { return g_lostAtQuit; }

void KeyValueStore::noteSaving(bool saved, bool diskFull) {
    if (saved) {
        unsavedCommits_ = 0;
        if (noticePosted_) PlayerNotices::post(N_("Progress is saved again"));
        noticePosted_ = false;
        return;
    }
    if (++unsavedCommits_ != kNoticeAfterCommits) return;
    PlayerNotices::post(diskFull ? N_("Progress cannot be saved: the disk is full") : N_("Progress cannot be saved"));
    noticePosted_ = true;
}

KeyValueStore& KeyValueStore::current() {
    if (g_top) return *g_top;
    static KeyValueStore fallback{MemoryOnly{}};
    if (!g_fallbackWarned) {
        g_fallbackWarned = true;
        log::warning("key-value store: no store is open; values are kept in memory only and will not be saved");
    }
    return fallback;
}

// ---- reads and writes ---------------------------------------------------------

template <typename T>
T KeyValueStore::get(std::string_view key, T def) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return def;
    const T* v = std::get_if<T>(&it->second.value);
    return v ? *v : def;
}

using store::same;

template <typename T, typename V>
void KeyValueStore::set(std::string_view key, V value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        it = values_.emplace(std::string(key), Entry{Value(std::in_place_type<T>, value)}).first;
    } else {
        Entry& e = it->second;
        if (T* cur = std::get_if<T>(&e.value)) {
            if (same(*cur, value)) return;
            *cur = value;  // a string keeps its buffer
        } else {
            e.value.template emplace<T>(value);
        }
    }
    if (!db_) {
        unsavedInMemory_ = !path_.empty();
    } else if (!it->second.dirty) {
        it->second.dirty = true;
        dirty_.push_back(&*it);
    }
}

int KeyValueStore::getInt(std::string_view key, int def) const { return get<int>(key, def); }
float KeyValueStore::getFloat(std::string_view key, float def) const { return get<float>(key, def); }

std::string KeyValueStore::getString(std::string_view key, std::string_view def) const {
    const auto it = values_.find(key);
    if (it != values_.end())
        if (const auto* v = std::get_if<std::string>(&it->second.value)) return *v;
    return std::string(def);
}

bool KeyValueStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void KeyValueStore::forEach(
    const std::function<void(std::string_view key, const std::variant<int, float, std::string>& value)>& fn) const {
    for (const auto& [key, entry] : values_) fn(key, entry.value);
}

void KeyValueStore::setInt(std::string_view key, int value) { set<int>(key, value); }
void KeyValueStore::setFloat(std::string_view key, float value) { set<float>(key, value); }
void KeyValueStore::setString(std::string_view key, std::string_view value) { set<std::string>(key, value); }

}  // namespace pal
