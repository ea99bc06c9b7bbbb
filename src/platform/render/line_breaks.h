#pragma once
// Where a set text's lines end, the same for every back-end. Lines end at the
// text's own line breaks and, where a line would be wider than the box, at
// the last place the text may break before that: after spaces (which then
// are not drawn), or beside a character of a script written without spaces
// (Japanese, Chinese), unless the second character is closing punctuation,
// a small kana or a prolonged sound mark, which never starts a line, or the
// first is an opening bracket, which never ends one. A word (or an unbroken
// run) wider than the box keeps a line of its own and runs over, for the
// layout check to see.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pal {

// The width of a piece of text as the back-end sets it, in any unit.
using TextWidth = std::function<float(std::string_view)>;

// The lines of `text` set into `width` (0 or less: only the text's own breaks).
std::vector<std::string> wrapLines(std::string_view text, float width, const TextWidth& measure);

}  // namespace pal
