// Palomerra: flags, back-end choice and the main loop.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app_main/automation_main.h"
#include "app_main/desktop_services.h"
#include "app_main/options.h"
#include "game/game.h"
#include "shared/languages.h"
#include "platform/app/application.h"
#include "platform/app/data_folder_lock.h"
#include "platform/app/files.h"
#include "platform/app/headless_loop.h"
#include "platform/app/runtime.h"
#include "platform/app/screen.h"
#include "platform/automation/scene_dump.h"
#include "platform/core/log.h"
#include "platform/core/printable.h"
#include "platform/i18n/language_choice.h"
#include "platform/i18n/tr.h"
#include "platform/render/letterbox.h"
#include "platform/services/services.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/player_notices.h"

#ifdef PALOMERRA_HAVE_SDL
#include "platform/backend/sdl/desktop.h"
#endif

namespace {

// What a window says on the screen when its data folder cannot hold progress.
constexpr const char* kProgressNotKept = N_("Progress will not be kept: the data folder cannot hold it");
#ifdef PALOMERRA_HAVE_SDL
constexpr bool kHaveWindow = true;
#else
constexpr bool kHaveWindow = false;
#endif

// A headless run stops where its progress could not be kept (exit status 2).
int refuseDataFolder(const std::string& why) {
    std::fprintf(stderr, "palomerra: %s (give another with --data-dir DIR)\n", pal::printable(why).c_str());
    return 2;
}

// The safe area must lie inside the screen it is given for; the screen's size is
// known once the drawing area is (the window's, or the headless 1080 x 1920
// unless --window gives another).
bool safeAreaInsideScreen() {
    const auto asked = pal::Screen::requestedSafeArea();
    if (!asked || pal::Screen::insideScreen(*asked)) return true;
    std::fprintf(stderr, "palomerra: --safe-area %g,%g,%g,%g does not lie inside the %d x %d screen\n", double(asked->x),
                 double(asked->y), double(asked->width), double(asked->height), pal::Screen::width(), pal::Screen::height());
    return false;
}
#ifdef PALOMERRA_HAVE_SDL
// The window's loop: real frame times, paced by the display's vertical sync.
// `once`: quit after the first frame is shown, and say so on stdout (start-up measurements).
int runWindow(pal::sdl::Desktop& desktop, pal::Engine& engine, bool once) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (desktop.pumpEvents() && !pal::app::quitRequested()) {
        const auto now = Clock::now();
        const float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        engine.frame(dt);
        desktop.present();
        if (once) {
            // The start-up benchmark takes this line as the moment the frame is shown.
            std::fputs("[palomerra info] first frame shown\n", stdout);
            std::fflush(stdout);
            break;
        }
    }
    return 0;
}
#endif
}  // namespace

static int play(int argc, char** argv) {
    pal::app::setProgramPath(argv[0]);
    std::string error;
    auto parsed = parseOptions(argc, argv, error);
    if (!parsed) {
        std::fprintf(stderr, "palomerra: %s\n\n%s", error.c_str(), usageText().c_str());
        return 2;
    }
    const Options& opt = *parsed;
    if (opt.help) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    if (opt.version) {
        std::printf("%s %s\n", pal::app::kProductName, pal::app::version().c_str());
        return 0;
    }
    if (opt.safeArea) pal::Screen::setSafeArea(*opt.safeArea);
    if (!opt.dump.empty()) {
        if (const std::string problem = pal::automation::dumpPathProblem(opt.dump, opt.script); !problem.empty()) {
            std::fprintf(stderr, "palomerra: --dump %s: %s\n", opt.dump.c_str(), problem.c_str());
            return 2;
        }
    }

    std::optional<pal::automation::ParsedScript> script;
    if (!opt.script.empty() && !(script = readScript(opt))) return 2;

    std::string why;
    const auto data = opt.dataDir.empty() ? pal::app::chooseDataPath(why) : std::filesystem::path(opt.dataDir);
    if (!data) {
        std::fprintf(stderr, "palomerra: %s; give one with --data-dir DIR\n", why.c_str());
        return 2;
    }
    // A folder that cannot hold the store (a file, no permission, a home that
    // is not there) would lose everything the player earns. A headless run
    // stops on it; a window plays on and tells the player nothing is kept.
    const std::string folderProblem = pal::app::dataFolderProblem(*data);
    const bool windowWanted = !opt.headless && kHaveWindow;
    const std::string notKept =
        folderProblem.empty() ? std::string()
                              : "the data folder " + data->string() + " " + folderProblem + "; progress will not be kept";
    if (!folderProblem.empty() && !windowWanted) return refuseDataFolder(notKept);
    pal::app::setDataPath(*data);
    // Held until the program ends: a second copy on this folder would write its
    // progress over ours.
    const pal::app::DataFolderLock lock(*data);
    if (lock.alreadyRunning()) {
        std::fprintf(stderr, "palomerra: %s\n", pal::printable(lock.error()).c_str());
        return 3;
    }
    // A writable folder where the lock cannot be made (a directory or a link in
    // its place) would let a second copy share the store: stop. Only a folder
    // that cannot be written, where nothing is saved anyway, plays on unlocked.
    if (!lock.held() && folderProblem.empty()) {
        std::fprintf(stderr, "palomerra: %s; remove it, or give another folder with --data-dir DIR\n",
                     pal::printable(lock.error()).c_str());
        return 3;
    }
    if (!lock.held()) pal::log::warning(lock.error() + "; nothing is saved in this folder: playing on without the lock");
    if (lock.held()) pal::files::removeLeftTemporaries(*data);

    pal::Runtime runtime({opt.seed, *data, opt.assetsDir, false});
    pal::Engine& engine = runtime.engine();
#ifdef PALOMERRA_HAVE_SDL
    // With neither font no text could be shown: say which files are at fault.
    if (const std::string problem = pal::sdl::fontProblem(); !problem.empty()) {
        std::fprintf(stderr, "palomerra: %s; reinstall the game or give its assets with --assets-dir DIR\n",
                     pal::printable(problem).c_str());
        return 2;
    }
#endif
    game::registerGame(engine);
    // A window follows the system's language; scripts and headless runs show
    // English unless they ask for a language (--lang, or the stored choice).
    const bool followSystem = !opt.headless && opt.script.empty();
    game::startLanguage(opt.language, followSystem ? pal::i18n::systemLanguages(std::getenv) : std::vector<std::string>{});
    const std::optional<std::string> startScene = game::sceneToStartIn(engine, opt.scene);
    if (!startScene) return 1;
    const std::string& first = *startScene;

#ifdef PALOMERRA_HAVE_SDL
    if (!opt.headless) {
        pal::sdl::Desktop desktop;
        pal::sdl::DesktopConfig config;
        config.windowSize = {opt.windowWidth, opt.windowHeight};
        if (desktop.open(config, engine)) {
            installDesktopServices(opt, true);
            // Focus and minimising reach the ad service as the ad network's app-state events.
            desktop.onAppState = [&notifier = pal::services::appState()](bool foreground) {
                notifier.raise(foreground ? pal::AppState::Foreground : pal::AppState::Background);
            };
            if (!safeAreaInsideScreen()) return 2;
            if (!notKept.empty()) {
                pal::log::error(notKept);
                pal::PlayerNotices::post(kProgressNotKept);
            }
            engine.loadSceneNow(first);
            if (script) return playScriptInWindow(desktop, engine, opt, *script);
            return runWindow(desktop, engine, opt.quitAfterFirstFrame);
        }
        std::fputs("palomerra: no display to open a window on; running headless (--help lists its options)\n", stderr);
        if (!notKept.empty()) return refuseDataFolder(notKept);
    }
    pal::sdl::installHeadlessPictures(engine);
#else
    if (!opt.headless) std::fprintf(stderr, "palomerra: this build has no window back-end; running headless\n");
#endif
    // A headless screen takes the drawing area a window of the given size would have.
    if (opt.windowGiven) {
        const pal::Letterbox area = pal::Letterbox::fit(opt.windowWidth, opt.windowHeight);
        pal::Screen::setSize(area.width, area.height);
    }
    if (!safeAreaInsideScreen()) return 2;
    installDesktopServices(opt, false);
    engine.loadSceneNow(first);
    if (script) return playScript(engine, opt, *script);

    pal::HeadlessLimits limits{opt.fps, opt.frames, opt.seconds};
    if (opt.quitAfterFirstFrame) limits.frames = 1;
    if (!limits.frames && !limits.seconds) limits.seconds = 10.0;
    const long frames = pal::runHeadless(engine, limits);
    pal::log::info("ran " + std::to_string(frames) + " frames headless");
    return writeDumpIfAsked(engine, opt) ? 0 : 1;
}

int main(int argc, char** argv) {
    const int status = play(argc, argv);
    // The store is closed by now; changes it could not write at quit are lost.
    if (const auto& lost = pal::KeyValueStore::lostAtQuit(); !lost.empty()) {
        std::fprintf(stderr, "palomerra: the progress of this run could not be saved to %s\n", lost.c_str());
        return 4;
    }
    return status;
}
