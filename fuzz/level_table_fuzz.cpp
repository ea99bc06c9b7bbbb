// The level table reader on an installed LevelTable.json of arbitrary bytes,
// with the packaged table as its fallback, as on a player's machine. It must
// never crash; a record it accepts must have the integers play relies on, and
// the stored level must stay within the table.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <string_view>

#include "Scripts/JSONReader.h"
#include "shared/StoreKeys.h"
#include "platform/app/application.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/key_value_store.h"
#include "platform/store/prefs.h"
#include "scratch_folder.h"

namespace {
// What play reads the ID and the flips as: a whole number in plain decimals.
bool isInteger(const std::string& s) {
    static const std::regex wholeNumber("[-+]?[0-9]+");
    return std::regex_match(s, wholeNumber);
}

struct World {
    pal::KeyValueStore store{""};
    pal::Engine engine;
    JSONReader* reader = nullptr;
    fuzz::ScratchFolder data{"levels"};

    World() {
        pal::app::setDataPath(data.path());
        pal::app::setAssetsPath(PALOMERRA_SOURCE_ASSETS);
        engine.registerScene("Level", 2, [this] { reader = &pal::Object::create("reader").addComponent<JSONReader>(); });
    }
};
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Every broken table is reported; thousands a second would bury the fuzzer's output.
    pal::log::setPrintLevel(pal::LogLevel::Error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static World world;
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    std::ofstream(world.data.path() / "LevelTable.json", std::ios::binary).write(text.data(), std::streamsize(size));
    // The stored level picks the record; out-of-range values are part of the input.
    pal::Prefs::SetInt(keys::Level, int(std::hash<std::string_view>{}(text) % 121) - 10);

    pal::log::Capture quiet;
    world.engine.loadSceneNow("Level");
    const JSONReader& r = *world.reader;
    const int stored = pal::Prefs::GetInt(keys::Level, -1);
    if (stored < 0 || stored > 100 || r.level != stored) __builtin_trap();
    if (r.levelDataError().empty() && (!isInteger(r.LevelID()) || !isInteger(r.Flips()))) __builtin_trap();
    (void)r.RotationType();
    (void)r.Control();
    (void)r.Cliff();
    return 0;
}
