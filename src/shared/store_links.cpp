/*
 * Picks the address for an app's store page by scanning the installed packages: the store app's
 * link when either of the two store package names is found, else the web page.
 */
#include "shared/store_links.h"

#include <vector>

#include "shared/settings.h"
#include "platform/services/services.h"

namespace game {

bool packageInstalled(const std::string& package) {
    const std::vector<pal::PackageInfo> list = pal::services::installedPackages().getInstalledPackages(0);
    for (const pal::PackageInfo& info : list)
        if (info.packageName == package) return true;
    return false;
}

std::string storeLinkFor(const std::string& packageId) {
    if (packageInstalled(settings::kStorePackage) || packageInstalled(settings::kOldStorePackage))
        return settings::storeAppLink(packageId);
    return settings::storeWebPage(packageId);
}

}  // namespace game
