#pragma once
// The objects that live for the whole run and survive scene loads: the music
// object (with the sound manager) and the ad object (with the ad glue). Any
// scene that may be the first of a run calls ensurePersistentObjects when it
// starts, so the sound manager exists before anything plays a sound.
namespace pal {
struct Template;
}

namespace game {

// The templates the two objects are made from.
inline constexpr const char* kMusicTemplate = "SoundManager";
inline constexpr const char* kAdsTemplate = "AdManager";

// Makes a copy of `prefab` that survives scene loads, unless `created` (a
// class-wide flag) says the run has one; then sets the flag. A missing
// template is logged and leaves the flag as it is.
void createPersistentOnce(const pal::Template& prefab, bool& created);

// Creates the music object when there is no sound manager yet, under
// GlobalValues::isMusicLoaded, and the ad object under
// GlobalValues::PrefabInstantiated: the flags the main menu uses too.
void ensurePersistentObjects();

}  // namespace game
