#include "desktop_services.h"

#include <filesystem>
#include <memory>

#include "game/house_ad_games.h"
#include "options.h"
#include "platform/services/desktop_share_sheet.h"
#include "platform/services/house_ads.h"
#include "platform/services/services.h"
#include "platform/services/statistics_log.h"
#include "platform/services/xdg_url_opener.h"

void installDesktopServices(const Options& options, bool windowed) {
    pal::services::install(std::make_unique<pal::StatisticsLog>());
    if (!windowed) return;
    pal::services::install(std::make_unique<pal::XdgUrlOpener>());
    // A run given a data folder keeps what it shares inside it, away from the
    // player's own pictures.
    pal::services::install(std::make_unique<pal::DesktopShareSheet>(
        options.dataDir.empty() ? std::filesystem::path() : std::filesystem::path(options.dataDir) / "Pictures"));
    if (options.noAds) return;
    pal::services::install(std::make_unique<pal::HouseAdService>(game::houseAdGames()));
}
