#pragma once
// Every key of the key-value store, in one place. Types and defaults are noted
// beside each; booleans are ints (1 true, 0 false).
#include <string>

namespace keys {

// Progress.
inline constexpr const char* Level = "Level";                    // int, 0
inline constexpr const char* Coins = "Coins";                    // int, 0
inline constexpr const char* SelectedPlayer = "SelectedPlayer";  // int, 0
inline constexpr const char* IsValueSet = "isValueSet";          // int, 0
inline constexpr const char* Tutorial = "tutorial";              // int, 0
inline constexpr const char* IsRated = "isRated";                // int, written only
inline constexpr const char* CoachDone = "coachDone";            // int, 0; 1 once a level is cleared with a flip
// "Ch" + diver index: int, 0; 1 = unlocked.
inline std::string Character(int index) { return "Ch" + std::to_string(index); }

// Per-attempt keys of the current level.
inline constexpr const char* SecondChance = "secondChance";          // int, 0
inline constexpr const char* DiveTypeComplete = "DiveTypeComplete";  // int, 0
inline constexpr const char* ControlComplete = "ControlComplete";    // int, 0
inline constexpr const char* FlipComplete = "FlipComplete";          // int, 0
inline constexpr const char* DiveType = "diveType";                  // string, ""
inline constexpr const char* RotationType = "rotationType";          // string, ""
inline constexpr const char* Flips = "flips";                        // string, ""
inline constexpr const char* Control = "control";                    // string, ""

// Level-table installation: both hold the app version of the last install.
inline constexpr const char* IsJSONLoaded = "isJSONLoaded";  // float, 0
inline constexpr const char* FirstUpdate = "FirstUpdate";    // float, 0

// Settings: on exactly when the stored value is 1.
inline constexpr const char* IsMusicOn = "isMusicOn";          // int, 1
inline constexpr const char* IsSoundOn = "isSoundOn";          // int, 1
inline constexpr const char* IsVibrationOn = "isVibrationOn";  // int, 1
// The language the player chose in the settings, as a catalogue code ("de",
// "pt_BR"); absent or "" follows the system's language.
inline constexpr const char* Language = "language";  // string, ""

// Cross-promotion.
inline constexpr const char* LatestAds1 = "LatestAds1";  // int, 0
// "AdsIndex" + i: int, default i; entry i of the promotion order.
inline std::string AdsIndex(int i) { return "AdsIndex" + std::to_string(i); }

}  // namespace keys
