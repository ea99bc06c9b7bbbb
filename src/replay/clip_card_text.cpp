#include "replay/clip_card_text.h"

namespace replay {

ClipCardText clipCardText(const std::string& levelNumber, const std::vector<std::string>& targetLines,
                          const DiveEntry& entry) {
    ClipCardText words;
    words.level = levelNumber.empty() ? "" : "Level " + levelNumber;
    for (const std::string& line : targetLines)
        if (!line.empty()) words.targets += (words.targets.empty() ? "" : "   ") + line;
    if (entry.happened)
        words.result = entryPartLabel(entry.part) + ": " + (entry.missReason.empty() ? "Level Cleared!" : "Failed!");
    return words;
}

}  // namespace replay
