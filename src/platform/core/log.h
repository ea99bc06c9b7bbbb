#pragma once
// The engine's log: info, warning and error lines to stderr, plus an optional
// capture that tests use to check that a failure was reported.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pal {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

namespace log {

void info(std::string_view text);
void warning(std::string_view text);
void error(std::string_view text);

// Lines below this level are not printed (they are still captured).
void setPrintLevel(LogLevel level);

// Collects every line written while it lives; nests.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    bool contains(LogLevel level, std::string_view fragment) const;
    size_t count(LogLevel level) const;

private:
    friend void write(LogLevel, std::string_view);
    std::vector<LogLine> lines_;
    Capture* outer_;
};

void write(LogLevel level, std::string_view text);

}  // namespace log
}  // namespace pal
