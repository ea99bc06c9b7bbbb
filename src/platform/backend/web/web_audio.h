#pragma once
// The mixer on Web Audio. Browsers start sound only after an activation (a
// finger or button lifted, a click, a key): the page (sound.js) makes its
// audio context then and pulls the mixer's samples from then on, except while
// the page is hidden. Until then the mixer only keeps time.
namespace pal {
class Engine;
}

namespace pal::web {

// Plays the mixer of `engine` until the engine ends.
void startWebAudio(Engine& engine);

}  // namespace pal::web
