#include "replay/replay_automation.h"

#include "platform/automation/game_hooks.h"
#include "platform/core/engine.h"
#include "platform/ui/hit_test.h"
#include "replay/DiveRecorder.h"
#include "replay/DiveReplay.h"

namespace replay {

void lendToAutomation() {
    auto& hooks = pal::automation::GameHooks::instance();
    hooks.lendControl("replay", [] {
        pal::Engine& engine = pal::Engine::current();
        // After a first-try miss the result panel's WATCH is active but scaled to
        // nothing under the second-chance notice: take the one a player can tap.
        for (const char* path : {"Canvas/ResultPanel/Frame/WatchButton", "Canvas/SecondChancePanel/Frame/WatchButton"}) {
            pal::Rect onScreen;
            if (const pal::Object* o = engine.find(path); o && pal::ui::untappable(*o, onScreen).empty())
                return std::string(path);
        }
        return std::string();
    });
    hooks.lendFlag("replaying", [] {
        const DiveReplay* r = pal::Engine::currentOrNull() ? DiveReplay::current() : nullptr;
        return r && r->isPlaying();
    });
    hooks.lendDumpValue("replayFrames", [] {
        const DiveRecorder* r = pal::Engine::currentOrNull() ? DiveRecorder::current() : nullptr;
        return nlohmann::json(r ? r->recording().frames().size() : 0);
    });
}

}  // namespace replay
