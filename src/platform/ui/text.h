#pragma once
// A line or block of text laid out inside the element's rectangle.
#include <functional>
#include <string>

#include "platform/ui/graphic.h"

namespace pal {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class Text : public Graphic {
public:
    Text() { color = Color(0.196f, 0.196f, 0.196f); }  // dark grey, as a fresh label is

    std::string text;
    int fontSize = 14;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bold = false;
    // What makes `text` again in another language (pal::i18n::show sets it);
    // dropped once something else has written `text`.
    std::function<std::string()> words;
    std::string wordsMade;  // what `words` made last
};

}  // namespace pal
