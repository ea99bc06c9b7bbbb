/*
 * Builds the title card's three strings from the level's texts and the recorded entry; a part with
 * nothing to say stays empty.
 */
#include "replay/clip_card_text.h"

#include "platform/i18n/tr.h"

namespace replay {

ClipCardText clipCardText(const std::string& levelNumber, const std::vector<std::string>& targetLines,
                          const DiveEntry& entry) {
    ClipCardText words;
    words.level = levelNumber.empty() ? "" : pal::fill(pal::tr("Level {n}"), {{"n", levelNumber}});
    // Empty lines add no gap: "A", "" and "B" give "A   B".
    for (const std::string& line : targetLines)
        if (!line.empty()) words.targets += (words.targets.empty() ? "" : "   ") + line;
    if (entry.happened)
        words.result = entryPartLabel(entry.part) + ": " +
                       pal::tr(entry.missReason.empty() ? N_("Level Cleared!") : N_("Failed!"));
    return words;
}

}  // namespace replay
