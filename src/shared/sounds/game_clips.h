#pragma once
// The game's clips, synthesised by our own code and registered in
// pal::AudioClips under the names below, where the music object's template
// finds them. The build synthesises them once into the assets folder: the
// music and the effects of half a second or more as Ogg Vorbis
// (cooked/sounds/<name>.ogg), the clicks and ticks as 16-bit PCM WAV
// (cooked/sounds/<name>.wav), all mono; the program reads those whole into
// memory, decodes the WAVs there and keeps the Ogg bytes, which the mixer
// decodes block by block as it plays. The browser build fetches the same files after
// start instead and decodes them in the page.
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

// Whether the clip is cooked compressed (Ogg Vorbis) rather than as 16-bit PCM.
bool cookedCompressed(const std::string& name);
// The clip's cooked file inside the assets folder.
std::string cookedClipFile(const std::string& name);
// The clip in the bytes of its cooked file (a compressed one streamed from them);
// nothing, with `error` set, when they are not a whole file of the clip's kind.
std::optional<pal::AudioClip> decodeCookedClip(const std::string& name, std::string bytes, std::string& error);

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
