#include "platform/services/statistics_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/app/application.h"
#include "platform/core/log.h"

namespace pal {

std::filesystem::path StatisticsLog::file() const { return file_.empty() ? app::dataPath() / kFileName : file_; }

void StatisticsLog::initialize() {
    // Every level start initialises the service; a line per start would only
    // drown the events, so the log is just made ready.
    std::error_code ec;
    std::filesystem::create_directories(file().parent_path(), ec);
}

void StatisticsLog::designEvent(const std::string& name) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    nlohmann::json line = {
        {"type", "design"},
        {"name", name},
        {"time", std::chrono::duration_cast<std::chrono::milliseconds>(now).count()},
    };
    // Names carry the product and version strings; bytes that are not UTF-8
    // are replaced rather than allowed to break the line.
    append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void StatisticsLog::append(const std::string& line) {
    const auto path = file();
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    // A full log becomes the one previous log, replacing the older one, so the
    // two together never hold much more than twice the limit.
    const auto size = std::filesystem::file_size(path, ec);
    if (!ec && size + line.size() + 1 > kMaxBytes) {
        std::filesystem::path previous = path;
        previous += ".1";
        std::filesystem::rename(path, previous, ec);
    }
    // Without blocking: a FIFO in the log's place must not stop the game.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    struct stat st {};
    const std::string text = line + '\n';
    const bool written = fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                         ::write(fd, text.data(), text.size()) == ssize_t(text.size());
    if (fd >= 0) ::close(fd);
    if (written) return;
    if (!warned_) log::warning("statistics: cannot append to " + path.string() + "; events are dropped");
    warned_ = true;
}

}  // namespace pal
