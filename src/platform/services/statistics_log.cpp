#include "platform/services/statistics_log.h"

#include <chrono>
#include <fstream>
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
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (out) out << line << '\n';
    if (out) return;
    if (!warned_) log::warning("statistics: cannot append to " + path.string() + "; events are dropped");
    warned_ = true;
}

}  // namespace pal
