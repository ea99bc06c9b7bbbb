#pragma once
// The words of a dive clip's title card, all made here: the level, its
// targets (the target lines as the level shows them) and how the dive went.
#include <string>
#include <vector>

#include "replay/dive_recording.h"

namespace replay {

struct ClipCardText {
    std::string level;    // "Level 3"
    std::string targets;  // the target lines on one line
    std::string result;   // "Feet first: Level Cleared!"; empty without an entry
};

ClipCardText clipCardText(const std::string& levelNumber, const std::vector<std::string>& targetLines,
                          const DiveEntry& entry);

}  // namespace replay
