/*
 * Installs the services in steps, each early return leaving the later ones as they were:
 * statistics for every run, opener and share sheet for a window, house ads unless --no-ads is
 * given.
 */
#include "desktop_services.h"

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
    pal::services::install(std::make_unique<pal::DesktopShareSheet>());
    if (options.noAds) return;
    pal::services::install(std::make_unique<pal::HouseAdService>(game::houseAdGames()));
}
