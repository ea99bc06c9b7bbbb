#pragma once
// One run of the game: the folders, the key-value store and the engine, wired
// so that the store commits at the end of every frame. The program and the
// scene tests both start the game through it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/store/key_value_store.h"

namespace pal {

struct RuntimeOptions {
    uint64_t seed = 1;
    std::filesystem::path dataDir;  // empty: the XDG default
    std::string assetsDir;          // empty: found beside the program or in the source tree
    bool inMemoryStore = false;     // tests that need no file
};

class Runtime {
public:
    explicit Runtime(const RuntimeOptions& options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Engine& engine() { return *engine_; }
    KeyValueStore& store() { return *store_; }

private:
    // The store outlives the engine: components may write keys while they are torn down.
    std::unique_ptr<KeyValueStore> store_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace pal
