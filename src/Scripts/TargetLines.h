#pragma once
// Target lines: UI texts made from a message with the placeholder "{value}",
// which the level controller fills with a target value. The value is the
// level's own word ("Head", "Forward", "A", "2"): it is translated here,
// where it is shown, and nowhere it is judged.
#include <string>

#include "platform/i18n/reword.h"
#include "platform/i18n/tr.h"
#include "platform/ui/text.h"

namespace target_lines {
inline constexpr const char* kDive = N_("Dive: {value}");
inline constexpr const char* kRotation = N_("Rotation: {value}");
inline constexpr const char* kFlips = N_("Flips: {value}");
inline constexpr const char* kControl = N_("Control: {value}");
inline constexpr const char* kValue = "{value}";

// A target value as the player reads it in the current language.
inline std::string shown(const std::string& value) {
    if (value == "Head") return pal::trc("dive type", "Head");
    if (value == "Legs") return pal::trc("dive type", "Legs");
    if (value == "Forward") return pal::trc("rotation", "Forward");
    if (value == "Reverse") return pal::trc("rotation", "Reverse");
    return value;
}
}  // namespace target_lines

// Fills the line made from `message` with `value`. A line that was filled
// once has no "{value}" left, so filling it again changes nothing.
inline void FillTargetLine(pal::Text* line, const char* message, const std::string& value) {
    if (!line || line->text.find(target_lines::kValue) == std::string::npos) return;
    pal::i18n::show(*line, [message, value] {
        return pal::fill(pal::tr(message), {{"value", target_lines::shown(value)}});
    });
}
