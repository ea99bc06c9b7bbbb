#include "desktop_services.h"

#include <memory>
#include <vector>

#include "game/settings.h"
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
    std::vector<pal::HouseAdGame> games;
    for (const auto& g : game::settings::kPromotedGames) games.push_back({g.name, g.color});
    pal::services::install(std::make_unique<pal::HouseAdService>(std::move(games)));
}
