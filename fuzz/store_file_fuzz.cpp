// The key-value store opening whatever bytes are in its file. It must never
// crash; every value it loads must survive a write and a reopen, and a value
// written to a store that opened with a file must be there when it reopens.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <variant>

#include "platform/core/log.h"
#include "platform/store/key_value_store.h"
#include "scratch_folder.h"

namespace fs = std::filesystem;

namespace {
using Value = std::variant<int, float, std::string>;

// Floats compare by their bits, as the store does.
struct SameValue {
    bool operator()(const Value& a, const Value& b) const {
        if (a.index() != b.index()) return false;
        if (const float* f = std::get_if<float>(&a)) return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b));
        return a == b;
    }
};

std::map<std::string, Value> contents(const pal::KeyValueStore& store) {
    std::map<std::string, Value> out;
    store.forEach([&](std::string_view key, const Value& v) { out.emplace(std::string(key), v); });
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A bad file is reported once per open; thousands of opens a second
    // would bury the fuzzer's own output.
    pal::log::setPrintLevel(pal::LogLevel::Error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::ScratchFolder folder("store");
    folder.clear();
    const fs::path file = folder.path() / "prefs.sqlite";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));

    constexpr int kProbe = 0x5eed;
    std::map<std::string, Value> loaded;
    bool persistent = false;
    {
        pal::KeyValueStore store(file);
        loaded = contents(store);
        persistent = store.persistent();
        store.setInt("fuzz.probe", kProbe);
    }
    pal::KeyValueStore reopened(file);
    if (persistent && reopened.getInt("fuzz.probe", 0) != kProbe) __builtin_trap();
    const auto now = contents(reopened);
    for (const auto& [key, value] : loaded) {
        if (key == "fuzz.probe") continue;
        const auto it = now.find(key);
        if (persistent && (it == now.end() || !SameValue{}(it->second, value))) __builtin_trap();
    }
    return 0;
}
