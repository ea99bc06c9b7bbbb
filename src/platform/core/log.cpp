#include "platform/core/log.h"

#include <cstdio>

#include "platform/core/printable.h"

namespace pal::log {
namespace {
Capture* g_capture = nullptr;
LogLevel g_printLevel = LogLevel::Info;

const char* prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

void write(LogLevel level, std::string_view raw) {
    // Paths, keys and texts come from files and players: a line break or an
    // escape sequence in one must not forge or rewrite a log line.
    const std::string text = printable(raw);
    for (Capture* c = g_capture; c; c = c->outer_) c->lines_.push_back({level, text});
    if (level >= g_printLevel) std::fprintf(stderr, "[palomerra %s] %s\n", prefix(level), text.c_str());
}

void info(std::string_view text) { write(LogLevel::Info, text); }
void warning(std::string_view text) { write(LogLevel::Warning, text); }
void error(std::string_view text) { write(LogLevel::Error, text); }
void setPrintLevel(LogLevel level) { g_printLevel = level; }

Capture::Capture() : outer_(g_capture) { g_capture = this; }
// Nested captures must end in reverse order of creation, or g_capture would be left pointing at
// the wrong one.
Capture::~Capture() { g_capture = outer_; }

bool Capture::contains(LogLevel level, std::string_view fragment) const {
    for (const auto& l : lines_)
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

size_t Capture::count(LogLevel level) const {
    size_t n = 0;
    for (const auto& l : lines_) n += l.level == level;
    return n;
}

}  // namespace pal::log
