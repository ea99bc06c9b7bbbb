/*
 * Applies the folder overrides and clears an old quit request before it builds the store and then
 * the engine, whose frame-end phase commits the store.
 */
#include "platform/app/runtime.h"

#include "platform/app/application.h"

namespace pal {

Runtime::Runtime(const RuntimeOptions& options) {
    if (!options.dataDir.empty()) app::setDataPath(options.dataDir);
    if (!options.assetsDir.empty()) app::setAssetsPath(options.assetsDir);
    app::clearQuit();
    store_ = std::make_unique<KeyValueStore>(options.inMemoryStore ? std::filesystem::path()
                                                                   : KeyValueStore::defaultPath());
    engine_ = std::make_unique<Engine>(options.seed);
    KeyValueStore* store = store_.get();
    // The raw pointer stays valid because the engine is destroyed before the store.
    engine_->onPhase(Phase::FrameEnd, [store] { store->commit(); });
}

Runtime::~Runtime() {
    // Ending the engine first lets the commit below include keys written during its teardown.
    engine_.reset();
    store_->commit();
}

}  // namespace pal
