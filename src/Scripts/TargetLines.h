#pragma once
// Target lines: UI texts whose scene text holds the placeholder letter "x",
// which the level controller replaces by a target value.
#include <string>

#include "platform/ui/text.h"

// Replaces every lowercase "x" in the line's text by `value`. A line that was
// filled once has no "x" left, so filling it again changes nothing.
inline void FillTargetLine(pal::Text* line, const std::string& value) {
    if (!line) return;
    std::string out;
    out.reserve(line->text.size() + value.size());
    for (char c : line->text) {
        if (c == 'x')
            out += value;
        else
            out += c;
    }
    line->text = std::move(out);
}
