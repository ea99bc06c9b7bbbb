/*
 * Keeps the process-wide settings: version, data folder, assets folder, program folder and quit
 * flag. The two folder getters pick a default on first use and keep it, so the program path has to
 * be set before the assets folder is first asked for. The data folder is sought in the
 * environment, then in the user's home, then in a private temporary folder. The quit flag is only
 * a request, which a main loop has to poll.
 */
#include "platform/app/application.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include "platform/core/log.h"

namespace pal::app {
namespace {
std::string g_version = PALOMERRA_VERSION;
std::filesystem::path g_dataPath;
std::string g_assetsPath;
std::filesystem::path g_programDir;
bool g_quit = false;

// With no home at all: a folder of this user's own in the temporary folder,
// made private (0700) and checked to be ours, since anyone may create names there.
std::optional<std::filesystem::path> privateTemporaryFolder(std::string& error) {
    // TMPDIR replaces this only when it is an absolute path to an existing folder.
    std::filesystem::path base = "/tmp";
    if (const char* tmp = std::getenv("TMPDIR"); tmp && *tmp == '/') {
        struct stat st {};
        if (::stat(tmp, &st) == 0 && S_ISDIR(st.st_mode)) base = tmp;
    }
    const auto folder = base / ("palomerra-" + std::to_string(::getuid()));
    // A folder left by an earlier run is acceptable, so EEXIST passes here and the checks below
    // decide whether it can be used.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        error = "cannot create " + folder.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    struct stat st {};
    // lstat does not follow links, so a symbolic link under this name fails the folder test below
    // even when it points to a folder.
    if (::lstat(folder.c_str(), &st) != 0) {
        error = "cannot use " + folder.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    // The mask 077 picks the group and other bits: mode 0700 gives 0 and passes, while 0755 gives
    // 055 and is refused.
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid() || (st.st_mode & 077) != 0) {
        error = folder.string() + " is not a private folder of this user's";
        return std::nullopt;
    }
    return folder;
}
}  // namespace

std::optional<std::filesystem::path> homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home);
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A return of 0 with a null result means the user has no entry. The strings of an entry live
    // in the buffer, so the path must copy pw_dir before the function returns.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/')
        return std::filesystem::path(found->pw_dir);
    return std::nullopt;
}

std::optional<std::filesystem::path> chooseDataPath(std::string& error) {
    // An empty variable counts as unset, here and for HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "palomerra";
    if (auto home = homeFolder()) return *home / ".local" / "share" / "palomerra";
    std::string why;
    if (auto folder = privateTemporaryFolder(why)) return *folder / "palomerra";
    error = "no data folder: neither XDG_DATA_HOME nor HOME is set, this user has no home folder, and " + why;
    return std::nullopt;
}

namespace {

std::string defaultAssetsPath() {
    std::error_code ec;
    const std::filesystem::path candidates[] = {
        g_programDir.empty() ? std::filesystem::path() : g_programDir / ".." / "share" / "palomerra" / "assets",
        g_programDir.empty() ? std::filesystem::path() : g_programDir / "assets",
        PALOMERRA_INSTALL_ASSETS,
        PALOMERRA_SOURCE_ASSETS,
    };
    // The first existing folder wins, so those beside the program come before the built-in paths.
    // With the error code, a missing candidate gives false instead of throwing.
    for (const auto& c : candidates)
        if (!c.empty() && std::filesystem::is_directory(c, ec))
            return std::filesystem::weakly_canonical(c, ec).string();
    return PALOMERRA_SOURCE_ASSETS;
}
}  // namespace

const std::string& version() { return g_version; }
void setVersion(std::string v) { g_version = std::move(v); }

const std::filesystem::path& dataPath() {
    // When no folder can be chosen the path stays empty, so every later call tries again and logs
    // the error again.
    if (g_dataPath.empty()) {
        std::string error;
        if (auto chosen = chooseDataPath(error))
            setDataPath(*chosen);
        else
            log::error(error + "; nothing is kept");
    }
    return g_dataPath;
}

void setDataPath(std::filesystem::path p) {
    std::error_code ec;
    std::filesystem::create_directories(p, ec);
    // A failure is only logged; the path is kept all the same, and dataPath() will return it.
    if (ec) log::warning("cannot create data folder " + p.string() + ": " + ec.message());
    g_dataPath = std::move(p);
}

std::string dataFolderProblem(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    struct stat st {};
    // stat decides, not the creation error. If the path is absent, the creation error is reported
    // first because it tells why.
    if (::stat(folder.c_str(), &st) != 0) return "cannot be made: " + (ec ? ec.message() : std::strerror(errno));
    if (!S_ISDIR(st.st_mode)) return "is not a folder";
    // A read-only file system says so only to access(); the mode bits do not.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return std::string("cannot be written: ") + std::strerror(errno);
    return {};
}

const std::string& assetsPath() {
    if (g_assetsPath.empty()) g_assetsPath = defaultAssetsPath();
    return g_assetsPath;
}
void setAssetsPath(std::string p) { g_assetsPath = std::move(p); }

std::string joinAsset(const std::string& folder, const std::string& fileName) {
    // An address is joined as text, with a slash added only where the folder lacks one.
    if (folder.find("://") != std::string::npos)
        return folder.ends_with('/') ? folder + fileName : folder + "/" + fileName;
    return (std::filesystem::path(folder) / fileName).string();
}

void setProgramPath(const std::filesystem::path& argv0) {
    std::error_code ec;
    // The link names the running binary even when the shell found it through PATH, where argv[0]
    // may be a bare name that would resolve against the current folder. That remains the fallback
    // when the link cannot be read.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    g_programDir = (ec ? std::filesystem::absolute(argv0, ec) : exe).parent_path();
}

void quit() { g_quit = true; }
bool quitRequested() { return g_quit; }
void clearQuit() { g_quit = false; }

}  // namespace pal::app
