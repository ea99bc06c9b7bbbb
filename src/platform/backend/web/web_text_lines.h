#pragma once
// A text's lines as the page sets it: broken by the rule every back-end
// follows (line_breaks.h), measured with the page's own text rendering. The
// page is asked for widths only when a text, its size or its box is new, and
// again for every text once the page's fonts change (a face fetched later).
#include <map>
#include <string>
#include <tuple>

namespace pal::web {

class WebTextLines {
public:
    // `text` at `pixelSize` in `wrapWidth` canvas pixels, its lines joined by line breaks.
    const std::string& lines(const std::string& text, bool bold, int pixelSize, int wrapWidth);
    // Call once per frame: forgets texts not asked for lately, and every text
    // when the page's fonts changed.
    void endFrame();

private:
    struct Entry {
        std::string lines;
        long lastUsed = 0;
    };
    std::map<std::tuple<std::string, bool, int, int>, Entry> entries_;
    long frame_ = 0;
    int fonts_ = 0;  // the page's count of font changes the entries were measured with
};

}  // namespace pal::web
