/*
 * Turns a name inside the assets folder into a path that ordinary file calls can open, dropping a
 * leading URL scheme.
 */
#include "platform/app/asset_files.h"

#include "platform/app/application.h"

namespace pal::app {

std::string assetFile(const std::string& relative) {
    std::string path = joinAsset(assetsPath(), relative);
    constexpr std::string_view kFileScheme = "file://";
    if (path.starts_with(kFileScheme)) path.erase(0, kFileScheme.size());
    return path;
}

}  // namespace pal::app
