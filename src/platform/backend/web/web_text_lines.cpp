/*
 * Caches wrapped texts so that the page measures a text only when it has no entry. lines() fills
 * entries and stamps them with the frame number; endFrame() advances that number and drops stale
 * entries, so a reference from lines() must not be kept past it.
 */
#include "platform/backend/web/web_text_lines.h"

#include <emscripten.h>

#include "platform/render/line_breaks.h"

EM_JS(double, pal_web_text_width, (const char* text, int bold, int pixelSize), {
    return Module.palomerra.painter.textWidth(UTF8ToString(text), !!bold, pixelSize);
});
EM_JS(int, pal_web_font_changes, (), { return Module.palomerra.painter.fontChanges(); });

namespace pal::web {
namespace {
// About two seconds at 60 frames a second, as the painter keeps its texts.
constexpr long kKeepFrames = 120;
}  // namespace

const std::string& WebTextLines::lines(const std::string& text, bool bold, int pixelSize, int wrapWidth) {
    auto [it, added] = entries_.try_emplace({text, bold, pixelSize, wrapWidth});
    if (added) {
        std::string joined;
        const auto measure = [&](std::string_view piece) {
            return float(pal_web_text_width(std::string(piece).c_str(), bold ? 1 : 0, pixelSize));
        };
        for (const std::string& line : wrapLines(text, float(wrapWidth), measure)) joined += line + "\n";
        joined.pop_back();  // there is always a line
        it->second.lines = std::move(joined);
    }
    it->second.lastUsed = frame_;
    return it->second.lines;
}

void WebTextLines::endFrame() {
    ++frame_;
    const int fonts = pal_web_font_changes();
    // Widths measured with the old fonts no longer hold, so texts are wrapped afresh on their next
    // use.
    if (fonts != fonts_) {
        fonts_ = fonts;
        entries_.clear();
        return;
    }
    // An entry last used in frame 10 is kept while frame_ is 130 and goes at 131.
    std::erase_if(entries_, [&](const auto& e) { return frame_ - e.second.lastUsed > kKeepFrames; });
}

}  // namespace pal::web
