#pragma once
// The desktop statistics adapter: every design event becomes one JSON line
// appended to a log file ("events.log" in the data folder unless told
// otherwise), so a play session can be read back with any JSON tool. A log
// that cannot be written costs the events, never the game: the failure is
// logged once per run of the adapter.
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/services/statistics.h"

namespace pal {

class StatisticsLog : public StatisticsService {
public:
    static constexpr const char* kFileName = "events.log";
    // A log this long is renamed to "events.log.1" (replacing the one before)
    // and a new one begun.
    static constexpr std::uintmax_t kMaxBytes = 256 * 1024;

    // The log in the data folder, as that folder is when each event is written.
    StatisticsLog() = default;
    explicit StatisticsLog(std::filesystem::path file) : file_(std::move(file)) {}

    void initialize() override;
    void designEvent(const std::string& name) override;

    std::filesystem::path file() const;

private:
    void append(const std::string& line);

    std::filesystem::path file_;
    bool warned_ = false;
};

}  // namespace pal
