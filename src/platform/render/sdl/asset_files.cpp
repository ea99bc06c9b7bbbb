#include "platform/render/sdl/asset_files.h"

#include "platform/app/application.h"

namespace pal::sdl {

std::string assetFile(const std::string& relative) {
    std::string path = app::joinAsset(app::assetsPath(), relative);
    constexpr std::string_view kFileScheme = "file://";
    if (path.starts_with(kFileScheme)) path.erase(0, kFileScheme.size());
    return path;
}

}  // namespace pal::sdl
