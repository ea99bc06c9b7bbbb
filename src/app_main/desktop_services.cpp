#include "desktop_services.h"

#include <memory>

#include "options.h"
#include "platform/services/services.h"
#include "platform/services/statistics_log.h"

void installDesktopServices(const Options& options) {
    (void)options;
    pal::services::install(std::make_unique<pal::StatisticsLog>());
}
