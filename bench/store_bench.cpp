// The key-value store against a plain hash map and a direct SQLite write.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <unordered_map>

#include "platform/store/key_value_store.h"

namespace {
// Benchmark calls a function again while it settles on an iteration count, so the file left by the
// previous call is deleted here; otherwise the CREATE TABLE in SqliteDirectWrite would meet an
// existing table. The process id keeps runs side by side apart.
std::filesystem::path scratch(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / ("palomerra-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto p = dir / name;
    std::filesystem::remove(p);
    return p;
}

void HashMapRead(benchmark::State& state) {
    std::unordered_map<std::string, int> map{{"SelectedPlayer", 3}};
    const std::string key = "SelectedPlayer";
    // The result of find is dereferenced unchecked because the key was inserted above.
    // DoNotOptimize keeps the compiler from dropping a lookup nobody uses.
    for (auto _ : state) benchmark::DoNotOptimize(map.find(key)->second);
}

void HashMapWrite(benchmark::State& state) {
    std::unordered_map<std::string, int> map{{"SelectedPlayer", 3}};
    const std::string key = "SelectedPlayer";
    for (auto _ : state) {
        map[key] = 3;
        // Makes the compiler treat the write as observed, so repeated equal writes are not merged.
        benchmark::ClobberMemory();
    }
}

void StoreRead(benchmark::State& state) {
    pal::KeyValueStore store(scratch("read.sqlite"));
    store.setInt("SelectedPlayer", 3);
    for (auto _ : state) benchmark::DoNotOptimize(store.getInt("SelectedPlayer", 0));
}

void StoreUnchangedWrite(benchmark::State& state) {
    pal::KeyValueStore store(scratch("same.sqlite"));
    store.setInt("SelectedPlayer", 3);
    // Commits the first write before timing, so the loop measures only setInt with the value
    // already held.
    store.commit();
    for (auto _ : state) {
        store.setInt("SelectedPlayer", 3);
        benchmark::ClobberMemory();
    }
}

// A changed value and the frame's commit of it.
void StoreChangedWriteWithCommit(benchmark::State& state) {
    pal::KeyValueStore store(scratch("changed.sqlite"));
    int v = 0;
    for (auto _ : state) {
        // The value differs on every pass (1, 2, 3...), so no pass repeats the case
        // StoreUnchangedWrite measures.
        store.setInt("Coins", ++v);
        store.commit();
    }
}

// What a store without the in-memory layer would pay: one SQLite upsert per write.
void SqliteDirectWrite(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open(scratch("direct.sqlite").c_str(), &db);
    // In WAL mode with synchronous NORMAL, SQLite syncs at checkpoints and not at each commit.
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                     "CREATE TABLE kv(key TEXT PRIMARY KEY, value)", nullptr, nullptr, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO kv(key, value) VALUES('Coins', ?) ON CONFLICT(key) DO UPDATE SET value=excluded.value",
                       -1, &stmt, nullptr);
    int v = 0;
    for (auto _ : state) {
        sqlite3_bind_int(stmt, 1, ++v);
        // No transaction is open, so each step commits by itself: the first inserts the row, later
        // ones update it. The reset must follow before the next bind, which SQLite refuses on a
        // statement still in progress.
        sqlite3_step(stmt);
        sqlite3_reset(stmt);
    }
    // The statement goes first, since sqlite3_close refuses a connection that still has one.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}
}  // namespace

BENCHMARK(HashMapRead);
BENCHMARK(StoreRead);
BENCHMARK(HashMapWrite);
BENCHMARK(StoreUnchangedWrite);
BENCHMARK(StoreChangedWriteWithCommit);
BENCHMARK(SqliteDirectWrite);
BENCHMARK_MAIN();
