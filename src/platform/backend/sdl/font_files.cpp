/*
 * Picks a face's path from the assets folder, else from the system font folder held in one
 * process-wide string.
 */
#include "platform/backend/sdl/font_files.h"

#include <sys/stat.h>

#include <filesystem>

#include "platform/app/asset_files.h"

namespace pal::sdl {
namespace {
std::string g_systemFontsPath = PALOMERRA_SYSTEM_FONTS;
}  // namespace

const std::string& systemFontsPath() { return g_systemFontsPath; }
void setSystemFontsPath(std::string path) { g_systemFontsPath = std::move(path); }

FontFile fontFile(const std::string& name) {
    std::string packaged = app::assetFile("fonts/" + name);
    struct stat st {};
    // lstat does not follow links, so even a dangling link counts as present.
    if (::lstat(packaged.c_str(), &st) == 0) return {std::move(packaged), false};
    return {(std::filesystem::path(g_systemFontsPath) / name).string(), true};
}

}  // namespace pal::sdl
