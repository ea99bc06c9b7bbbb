#pragma once
// The objects that live for the whole run and survive scene loads. Any scene
// that may be the first of a run calls this when it starts, so the sound
// manager exists before anything plays a sound.
namespace game {

// Creates the music object (with the sound manager) from its template
// "SoundManager" when there is no sound manager yet, once per run, under the
// class-wide flag GlobalValues::isMusicLoaded that the main menu uses too.
void ensurePersistentObjects();

}  // namespace game
