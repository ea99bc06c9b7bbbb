#pragma once
// Parses the text of an automation script. A pure function of the text: it
// reads no files and touches no engine, so any text, however broken, gives a
// list of commands or a list of errors that name their lines.
#include <string>
#include <string_view>

#include "platform/automation/script.h"

namespace pal::automation {

// Longest wait and largest frame count one command may ask for, so a typo
// cannot hang a test run for days.
inline constexpr double kMaxWaitSeconds = 3600.0;
inline constexpr long kMaxFrames = 1000000;

ParsedScript parseScript(std::string_view text);

}  // namespace pal::automation
