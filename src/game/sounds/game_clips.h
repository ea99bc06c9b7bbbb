#pragma once
// The game's clips, synthesised by our own code and registered in
// pal::AudioClips under the names below, where the music object's template
// finds them. The build synthesises them once into the assets folder
// (cooked/sounds/<name>.wav, 32-bit float mono); the program reads those
// whole into memory. The browser build fetches compressed copies after start
// instead.
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace game::sounds {

inline constexpr const char* kButtonClick = "ButtonClick";
inline constexpr const char* kSplash = "Splash";
inline constexpr const char* kPanelSound = "PanelSound";
inline constexpr const char* kMenuMusic = "MenuMusic";
inline constexpr const char* kGameplayMusic = "GameplayMusic";
inline constexpr const char* kTakeOff = "TakeOff";
inline constexpr const char* kCoinTick = "CoinTick";
inline constexpr const char* kStar = "Star";
inline constexpr const char* kClipNames[] = {kButtonClick, kSplash,  kPanelSound, kMenuMusic,
                                             kGameplayMusic, kTakeOff, kCoinTick,   kStar};

// The clip's cooked file inside the assets folder.
std::string cookedClipFile(const std::string& name);

// Makes one clip afresh, the same samples every time; nothing for a name that is not ours.
std::optional<pal::AudioClip> synthesiseGameClip(const std::string& name);
// Makes every clip afresh.
std::vector<pal::AudioClip> synthesiseGameClips();

struct LoadedClips {
    std::vector<pal::AudioClip> clips;       // all of them, in kClipNames' order
    std::vector<std::string> awaited;        // those the back-end delivers later (stand-ins for now)
    std::vector<std::string> synthesised;    // those whose cooked file was missing or damaged
};
// Reads the cooked clips from the assets folder. Where the file is not there
// but the back-end fetches the clip after start (pal::AudioClips::fetchLater,
// the browser), the clip is an awaited stand-in until it arrives (or, should
// the fetch fail, is synthesised then); otherwise a clip whose file is missing
// or damaged is synthesised instead, with a warning.
LoadedClips loadGameClips();

// Registers the clips, loaded once per process and shared afterwards, so it is
// cheap to call from every scene that needs them.
void registerGameClips();

}  // namespace game::sounds
