// Palomerra in the browser: the page hands the options of its address in as
// arguments (page.js), the game runs in the page's canvas, and a script's
// result goes back to the page.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app_main/automation_main.h"
#include "app_main/options.h"
#include "game/game.h"
#include "game/house_ad_games.h"
#include "shared/languages.h"
#include "platform/app/application.h"
#include "platform/app/runtime.h"
#include "platform/core/log.h"
#include "platform/backend/web/web_clips.h"
#include "platform/backend/web/web_page.h"
#include "platform/backend/web/web_services.h"
#include "platform/services/house_ads.h"
#include "platform/services/services.h"
#include "platform/services/statistics_log.h"

namespace {

// The page's usual arguments, none or --no-ads, need no option parser, whose
// start alone is a good share of the program's (docs/performance.md); any
// other goes through parseOptions.
std::optional<Options> pageDefaults(int argc, char** argv) {
    Options plain;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) != "--no-ads") return std::nullopt;
        plain.noAds = true;
    }
    return plain;
}

int run(int argc, char** argv) {
    std::string error;
    auto parsed = pageDefaults(argc, argv);
    if (!parsed) parsed = parseOptions(argc, argv, error);
    if (!parsed) {
        std::fprintf(stderr, "palomerra: %s\n", error.c_str());
        return 2;
    }
    const Options& opt = *parsed;
    std::optional<pal::automation::ParsedScript> script;
    if (!opt.script.empty() && !(script = readScript(opt))) return 2;
    pal::Runtime runtime({opt.seed, "/data", "/assets", false});
    pal::Engine& engine = runtime.engine();
    pal::web::fetchClipsFromPage();  // the cooked sounds come after start
    game::registerGame(engine);
    // The page passes navigator.languages; a script shows English unless it asks.
    game::startLanguage(opt.language, opt.script.empty() ? opt.systemLanguages : std::vector<std::string>{});
    const std::optional<std::string> startScene = game::sceneToStartIn(engine, opt.scene);
    if (!startScene) return 1;
    const std::string& first = *startScene;
    pal::web::Page page;
    if (!page.open(engine)) return 1;
    pal::services::install(std::make_unique<pal::StatisticsLog>());
    pal::services::install(std::make_unique<pal::web::TabUrlOpener>());
    pal::services::install(std::make_unique<pal::web::BrowserShareSheet>());
    if (!opt.noAds) pal::services::install(std::make_unique<pal::HouseAdService>(game::houseAdGames()));
    page.onAppState = [&notifier = pal::services::appState()](bool foreground) {
        notifier.raise(foreground ? pal::AppState::Foreground : pal::AppState::Background);
    };
    engine.loadSceneNow(first);
    if (script) {
        // The fixed frame time of --fps, as on the desktop, so a script gives the same result.
        const float dt = 1.0f / float(opt.fps);
        return playScript(engine, opt, *script, [&page, &engine, dt] {
            page.yieldToPage();
            engine.frame(dt);
            return true;
        });
    }
    while (!pal::app::quitRequested()) engine.frame(page.waitForFrame());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const int status = run(argc, argv);
    pal::web::Page::reportExit(status);
    return status;
}
