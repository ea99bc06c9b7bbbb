#pragma once
// Text made safe to print on a terminal or in a log: control characters
// (C0, DEL and C1, line breaks included) and bytes that are not UTF-8 are
// written as \xNN; every other character stays as it is.
#include <string>
#include <string_view>

namespace pal {

std::string printable(std::string_view text);

}  // namespace pal
