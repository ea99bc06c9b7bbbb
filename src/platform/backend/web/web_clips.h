#pragma once
// Clips the page fetches after start. The program reads no cooked sound
// files: beside the page lie Ogg Vorbis copies (cooked/sounds/<name>.ogg, for
// a <name>.wav too), which the page fetches and decodes while the game
// already runs, handing each clip over as it arrives. Until then the game
// holds an awaited stand-in for it (pal::AudioClips::fetchLater), silent; a
// clip that cannot be fetched or decoded goes to AudioClips::fetchFailed.
namespace pal::web {

// Makes pal::AudioClips::fetchLater ask the page. Call it before the game
// registers its clips.
void fetchClipsFromPage();

}  // namespace pal::web
