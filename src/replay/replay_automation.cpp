/*
 * Hands the automation hooks three callbacks under fixed names. Registering reads no game state;
 * each callback looks up the engine, replay or recorder when it is called, so it follows whatever
 * is current then.
 */
#include "replay/replay_automation.h"

#include "platform/automation/game_hooks.h"
#include "platform/core/engine.h"
#include "replay/DiveRecorder.h"
#include "replay/DiveReplay.h"

namespace replay {

void lendToAutomation() {
    auto& hooks = pal::automation::GameHooks::instance();
    hooks.lendControl("replay", [] {
        pal::Engine& engine = pal::Engine::current();
        // The first active button wins, the result panel's before the second chance's; an empty
        // string means neither shows.
        for (const char* path : {"Canvas/ResultPanel/Frame/WatchButton", "Canvas/SecondChancePanel/Frame/WatchButton"})
            if (const pal::Object* o = engine.find(path); o && o->activeInHierarchy()) return std::string(path);
        return std::string();
    });
    hooks.lendFlag("replaying", [] {
        // Without an engine, DiveReplay::current() is not asked and the flag reads false.
        const DiveReplay* r = pal::Engine::currentOrNull() ? DiveReplay::current() : nullptr;
        return r && r->isPlaying();
    });
    hooks.lendDumpValue("replayFrames", [] {
        const DiveRecorder* r = pal::Engine::currentOrNull() ? DiveRecorder::current() : nullptr;
        return nlohmann::json(r ? r->recording().frames().size() : 0);
    });
}

}  // namespace replay
