#include "platform/app/application.h"

#include <cstdlib>
#include <system_error>

#include "platform/core/log.h"

namespace pal::app {
namespace {
std::string g_version = PALOMERRA_VERSION;
std::filesystem::path g_dataPath;
std::string g_assetsPath;
std::filesystem::path g_programDir;
bool g_quit = false;

std::filesystem::path defaultDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "palomerra";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "palomerra";
    return std::filesystem::temp_directory_path() / "palomerra";
}

std::string defaultAssetsPath() {
    std::error_code ec;
    const std::filesystem::path candidates[] = {
        g_programDir.empty() ? std::filesystem::path() : g_programDir / ".." / "share" / "palomerra" / "assets",
        g_programDir.empty() ? std::filesystem::path() : g_programDir / "assets",
        PALOMERRA_INSTALL_ASSETS,
        PALOMERRA_SOURCE_ASSETS,
    };
    for (const auto& c : candidates)
        if (!c.empty() && std::filesystem::is_directory(c, ec))
            return std::filesystem::weakly_canonical(c, ec).string();
    return PALOMERRA_SOURCE_ASSETS;
}
}  // namespace

const std::string& version() { return g_version; }
void setVersion(std::string v) { g_version = std::move(v); }

const std::filesystem::path& dataPath() {
    if (g_dataPath.empty()) setDataPath(defaultDataPath());
    return g_dataPath;
}

void setDataPath(std::filesystem::path p) {
    std::error_code ec;
    std::filesystem::create_directories(p, ec);
    if (ec) log::warning("cannot create data folder " + p.string() + ": " + ec.message());
    g_dataPath = std::move(p);
}

const std::string& assetsPath() {
    if (g_assetsPath.empty()) g_assetsPath = defaultAssetsPath();
    return g_assetsPath;
}
void setAssetsPath(std::string p) { g_assetsPath = std::move(p); }

std::string joinAsset(const std::string& folder, const std::string& fileName) {
    if (folder.find("://") != std::string::npos)
        return folder.ends_with('/') ? folder + fileName : folder + "/" + fileName;
    return (std::filesystem::path(folder) / fileName).string();
}

void setProgramPath(const std::filesystem::path& argv0) {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    g_programDir = (ec ? std::filesystem::absolute(argv0, ec) : exe).parent_path();
}

void quit() { g_quit = true; }
bool quitRequested() { return g_quit; }
void clearQuit() { g_quit = false; }

}  // namespace pal::app
