// Palomerra: flags, back-end choice and the main loop.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app_main/automation_main.h"
#include "app_main/desktop_services.h"
#include "app_main/options.h"
#include "game/game.h"
#include "platform/app/application.h"
#include "platform/app/headless_loop.h"
#include "platform/app/runtime.h"
#include "platform/app/screen.h"
#include "platform/core/log.h"
#include "platform/services/services.h"

#ifdef PALOMERRA_HAVE_SDL
#include "platform/render/sdl/desktop.h"
#endif

namespace {
// Reads the rectangle from text such as "0,40,1080,1800". All four numbers must parse and neither
// size may be negative, though zero passes. The screen is changed only after these checks, so a
// refused value leaves it as it was.
bool applySafeArea(const std::string& text) {
    pal::ScreenRect r;
    if (std::sscanf(text.c_str(), "%f,%f,%f,%f", &r.x, &r.y, &r.width, &r.height) != 4 || r.width < 0 || r.height < 0)
        return false;
    pal::Screen::setSafeArea(r);
    return true;
}
#ifdef PALOMERRA_HAVE_SDL
// The window's loop: real frame times, paced by the display's vertical sync.
// `once`: quit after the first frame is shown (start-up measurements).
int runWindow(pal::sdl::Desktop& desktop, pal::Engine& engine, bool once) {
    using Clock = std::chrono::steady_clock;
    // A steady clock never runs backwards, so no frame time is negative. Starting it here keeps
    // start-up and scene loading out of the first frame's time.
    auto last = Clock::now();
    while (desktop.pumpEvents() && !pal::app::quitRequested()) {
        const auto now = Clock::now();
        const float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        engine.frame(dt);
        desktop.present();
        if (once) break;
    }
    return 0;
}
#endif
}  // namespace

// Returns 2 for options that cannot be used, and 1 for an unknown scene or a failed dump. A script
// run returns whatever its player returns.
int main(int argc, char** argv) {
    // Must come before the first use of assetsPath(), which derives its default from the program's
    // folder and then keeps the answer.
    pal::app::setProgramPath(argv[0]);
    std::string error;
    auto parsed = parseOptions(argc, argv, error);
    if (!parsed) {
        std::fprintf(stderr, "palomerra: %s\n\n%s", error.c_str(), usageText());
        return 2;
    }
    const Options& opt = *parsed;
    if (opt.help) {
        std::fputs(usageText(), stdout);
        return 0;
    }
    if (opt.version) {
        std::printf("%s %s\n", pal::app::kProductName, pal::app::version().c_str());
        return 0;
    }
    if (opt.safeArea && !applySafeArea(*opt.safeArea)) {
        std::fprintf(stderr, "palomerra: bad --safe-area '%s' (expected X,Y,W,H)\n", opt.safeArea->c_str());
        return 2;
    }

    pal::Runtime runtime({opt.seed, opt.dataDir, opt.assetsDir, false});
    pal::Engine& engine = runtime.engine();
    game::registerGame(engine);
    const std::string first = opt.scene.empty() ? game::kFirstScene : opt.scene;
    // Scenes are known only once registerGame has run. Checking here, ahead of both the window and
    // headless branches, makes a wrong name end the program before a window opens.
    if (!engine.hasScene(first)) {
        pal::log::error("there is no scene '" + first + "' to start in");
        return 1;
    }

#ifdef PALOMERRA_HAVE_SDL
    if (!opt.headless) {
        pal::sdl::Desktop desktop;
        pal::sdl::DesktopConfig config;
        config.windowSize = {opt.windowWidth, opt.windowHeight};
        // Once the window is open, this branch always returns. If opening fails, the desktop is
        // destroyed at the end of the block and the run carries on headless below.
        if (desktop.open(config, engine)) {
            // On both paths the services are installed before the first scene loads, so code that
            // runs during the load already finds them.
            installDesktopServices(opt, true);
            // Focus and minimising reach the ad service as the ad network's app-state events.
            desktop.onAppState = [&notifier = pal::services::appState()](bool foreground) {
                notifier.raise(foreground ? pal::AppState::Foreground : pal::AppState::Background);
            };
            engine.loadSceneNow(first);
            if (!opt.script.empty()) return playScriptInWindow(desktop, engine, opt);
            return runWindow(desktop, engine, opt.quitAfterFirstFrame);
        }
        std::fputs("palomerra: no display to open a window on; running headless (--help lists its options)\n", stderr);
    }
    pal::sdl::installHeadlessPictures(engine);
#else
    if (!opt.headless) std::fprintf(stderr, "palomerra: this build has no window back-end; running headless\n");
#endif
    installDesktopServices(opt, false);
    engine.loadSceneNow(first);
    if (!opt.script.empty()) return playScript(engine, opt);

    // The first-frame option overrides the frame limit with 1. The ten-second default applies only
    // when neither limit is set: asking for 300 frames leaves the seconds alone, while asking for
    // nothing gives a ten-second run.
    pal::HeadlessLimits limits{opt.fps, opt.frames, opt.seconds};
    if (opt.quitAfterFirstFrame) limits.frames = 1;
    if (!limits.frames && !limits.seconds) limits.seconds = 10.0;
    const long frames = pal::runHeadless(engine, limits);
    pal::log::info("ran " + std::to_string(frames) + " frames headless");
    // The dump is written after the last frame, so it shows the state in which the run ended.
    return writeDumpIfAsked(engine, opt) ? 0 : 1;
}
