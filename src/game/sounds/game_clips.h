#pragma once
// The game's five clips, synthesised by our own code and registered in
// pal::AudioClips under the names below, where the music object's template
// finds them.
#include <vector>

#include "platform/audio/audio_clip.h"

namespace game::sounds {

inline constexpr const char* kButtonClick = "ButtonClick";
inline constexpr const char* kSplash = "Splash";
inline constexpr const char* kPanelSound = "PanelSound";
inline constexpr const char* kMenuMusic = "MenuMusic";
inline constexpr const char* kGameplayMusic = "GameplayMusic";

// Makes the five clips afresh; the same samples every time.
std::vector<pal::AudioClip> synthesiseGameClips();

// Registers the clips, synthesised once per process and shared afterwards, so
// it is cheap to call from every scene that needs them.
void registerGameClips();

}  // namespace game::sounds
