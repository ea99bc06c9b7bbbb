#pragma once
// The persistent key-value store: the game's progress, coins and settings.
//
// Every value lives in memory; reads and unchanged writes are one hash lookup
// with no allocation, because the gallery writes a key every frame. Changed
// values are written to an SQLite file (WAL journal) in one transaction when the
// main loop calls commit() at the end of a frame, and on destruction. A damaged
// file (unreadable, short, of another schema, too large, or one that opens but
// cannot be written) is replaced atomically by a fresh file holding the values
// that can still be read from it, and kept aside. A store that cannot write
// goes on in memory, tries again, and tells the player after a while. It never
// throws and never crashes the game over its file.
// Main thread only. docs/store.md has the design.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace pal {

class KeyValueStore {
public:
    // Where the game keeps its store: the data folder's "prefs.sqlite".
    static std::filesystem::path defaultPath();

    // Opens (or creates) the file and loads every value. An empty path gives a
    // store in memory only, on purpose and without a warning. The new store
    // becomes current() until it is destroyed.
    explicit KeyValueStore(std::filesystem::path path);
    // Commits what changed, closes the file; the store that was current before
    // this one (if it is still alive) is current again.
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // The most recently constructed live store. With none alive: a store in
    // memory only, which logs one warning when it starts being used.
    static KeyValueStore& current();

    // A key that is absent, or stored with another type, reads as `def`. The
    // lookup never allocates; getString returns a copy of the value.
    int getInt(std::string_view key, int def = 0) const;
    float getFloat(std::string_view key, float def = 0.0f) const;
    std::string getString(std::string_view key, std::string_view def = {}) const;
    bool hasKey(std::string_view key) const;
    // Visits every key with its value, in no particular order (dumps and tools).
    void forEach(const std::function<void(std::string_view key, const std::variant<int, float, std::string>& value)>& fn) const;

    // Visible to every read at once. A write of the value (and type) already
    // held does nothing; a write with another type replaces type and value.
    // Floats compare by their bits, so -0 replaces +0 and NaN equals itself.
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    // Writes every changed value in one transaction. Returns whether it wrote:
    // false when nothing changed, when the store is in memory only, or when the
    // write failed (then the values stay pending and the next commit retries).
    // A store whose file could not be opened for writing tries again, at
    // growing intervals of commits up to kMaxRetryCommits; once it opens,
    // every value held in memory is written.
    bool commit();
    static constexpr int kMaxRetryCommits = 512;
    // Commits in a row that could not save (about 3 s at 60 frames a second)
    // before the player is told; told again once saving works.
    static constexpr int kNoticeAfterCommits = 180;
    // A commit that has nothing to write still checks, this often (about once
    // a second), that its file was not deleted; one that writes always does.
    static constexpr int kGoneCheckCommits = 60;
    // A store file larger than this is not a store the game made: it is
    // treated as damaged and read in bounded memory.
    static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t(64) << 20;

    // Transactions committed to the file since it was opened, counted by
    // SQLite's commit hook (not by commit()'s own bookkeeping).
    std::size_t commitCount() const { return commitCount_; }
    // Changed values not written yet.
    std::size_t pendingCount() const { return dirty_.size(); }
    // False when the store works in memory only (no file, or none usable).
    bool persistent() const { return db_ != nullptr; }
    const std::filesystem::path& path() const { return path_; }
    // True when every value held is in the file (or the store is in memory on
    // purpose); false while changes wait for a file that cannot be written.
    bool allSaved() const { return path_.empty() || (dirty_.empty() && !unsavedInMemory_); }
    // The file of a store that was destroyed with values it could not save
    // (the program's exit status says so); empty when none was.
    static const std::filesystem::path& lostAtQuit();

private:
    struct MemoryOnly {};
    explicit KeyValueStore(MemoryOnly);

    enum class Type : int { Int = 1, Float = 2, String = 3 };  // stored in the file: never renumber
    using Value = std::variant<int, float, std::string>;
    struct Entry {
        Value value;
        bool dirty = false;
    };
    // Transparent hashing: lookups with a string_view build no std::string.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    using Map = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;
    // Ok: open and loaded. Transient: busy or out of memory, try again later.
    // Unwritable: loaded, but SQLite refuses to write the file itself (a
    // damaged header). Failed: anything else; the read-only probe then tells a
    // file that is fine but cannot be written from one that cannot be read.
    enum class OpenResult { Ok, Transient, Unwritable, Failed };
    enum class Probe { Readable, Missing, Transient, Unreadable };

    template <typename T>
    T get(std::string_view key, T def) const;
    template <typename T, typename V>
    void set(std::string_view key, V value);

    void open();
    // Makes the file from a repair file, or from the newest damaged copy kept
    // aside, when the file is missing and either is there.
    void recoverMissing();
    OpenResult tryOpen(Map& into, std::string& why);
    Probe probeReadOnly(Map& into, std::string& why) const;
    // Moves a damaged file aside and goes on with `salvaged` in a fresh one.
    void replaceDamaged(const std::string& why, Map salvaged);
    // A complete store file holding `values`, synced, at `file`.
    static bool writeFresh(const std::filesystem::path& file, const Map& values, std::string& err);
    // One transaction of every dirty value.
    int writeDirty();
    static void bindRow(sqlite3_stmt* st, const std::string& key, const Value& value);
    // The file was deleted or replaced under the open connection.
    bool fileGone() const;
    void remake();
    // Counts the commits that could not save; posts the notices for the player.
    void noteSaving(bool saved, bool diskFull);
    void startRetrying();
    bool reopen();
    void markAllDirty();
    // `lenient`: a value stored as text is taken when it reads back exactly
    // as the number its type says (a damaged file's column of another type).
    static int loadRows(sqlite3* db, const std::filesystem::path& path, Map& into, std::string& why,
                        bool lenient = false);
    static bool decodeRow(sqlite3_stmt* st, int first, bool lenient, Value& value, std::string& reason);
    // The rows that can still be read from a damaged file: from a copy of its
    // bytes with the header's constants restored, or, for a file larger than
    // kMaxFileBytes, row by row from the file in bounded memory.
    static Map salvage(const std::filesystem::path& path);
    static Map salvageLarge(const std::filesystem::path& path);
    void closeDb(bool checkpoint = true);
    void registerAsCurrent();

    std::filesystem::path path_;
    Map values_;
    // Map nodes never move (no key is ever erased), so pointers to them stay valid.
    std::vector<Map::value_type*> dirty_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* end_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    std::size_t commitCount_ = 0;
    bool failing_ = false;  // the last commit failed: warn once per failing streak
    bool unsavedInMemory_ = false;  // changed while no file was open
    int unsavedCommits_ = 0;        // commits in a row that could not save
    bool noticePosted_ = false;     // the player was told that saving fails
    std::uintmax_t fileDevice_ = 0, fileInode_ = 0;  // the file the connection writes
    int goneCheckIn_ = 0;  // commits that write nothing before the file is looked at again
    bool retrying_ = false;  // in memory only until the file can be opened
    int retryWait_ = 0;      // commits between two attempts, doubling up to kMaxRetryCommits
    int retryIn_ = 0;        // commits left before the next attempt
    bool registered_ = false;
    KeyValueStore* below_ = nullptr;  // the stack of live stores, for current()
    KeyValueStore* above_ = nullptr;
};

}  // namespace pal
